/*
 * Keeps one set of hooks, created on first use; Reset destroys it, so references from an earlier
 * Get must not be kept.
 */
#include "flow/FlowHooks.h"

#include <memory>

#include "platform/core/StaticReset.h"

namespace {

std::unique_ptr<FlowHooks>& Held() {
  static std::unique_ptr<FlowHooks> hooks = std::make_unique<FlowHooks>();
  return hooks;
}

void ResetFlowHooksStatics() { FlowHooks::Reset(); }
PLATFORM_STATIC_RESET(ResetFlowHooksStatics);

}  // namespace

FlowHooks& FlowHooks::Get() { return *Held(); }

void FlowHooks::Reset() { Held() = std::make_unique<FlowHooks>(); }
