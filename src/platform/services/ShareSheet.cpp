/*
 * Holds the one installed share service in a function-local static and builds the desktop one on
 * demand, so Current has an object to return at first use, after a reset and after nullptr was
 * installed.
 */
#include "platform/services/ShareSheet.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopShareSheet.h"

namespace platform {

namespace {

std::unique_ptr<ShareSheet>& Installed() {
  static std::unique_ptr<ShareSheet> service;
  return service;
}

void ResetShareSheet() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetShareSheet);

}  // namespace

ShareSheet& ShareSheet::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopShareSheet>();
  return *service;
}

void ShareSheet::SetCurrent(std::unique_ptr<ShareSheet> service) {
  Installed() = std::move(service);
}

}  // namespace platform
