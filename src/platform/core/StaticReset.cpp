/*
 * Keeps the reset functions in one list, built at first use so that static initialisers can
 * register in any order, and runs them in registration order.
 */
#include "platform/core/StaticReset.h"

#include <vector>

namespace platform {

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool StaticReset::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void StaticReset::ResetAll() {
  for (auto& r : Resets()) r();
}

}  // namespace platform
