/*
 * Gives the program one replaceable application service, built as the desktop one when the slot is
 * found empty.
 */
#include "platform/services/ApplicationService.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopApplicationService.h"

namespace platform {

namespace {

std::unique_ptr<ApplicationService>& Installed() {
  static std::unique_ptr<ApplicationService> service;
  return service;
}

// Emptying the slot is enough for a reset, because the next Current call builds a fresh desktop
// service.
void ResetApplicationService() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetApplicationService);

}  // namespace

ApplicationService& ApplicationService::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopApplicationService>();
  return *service;
}

void ApplicationService::SetCurrent(std::unique_ptr<ApplicationService> service) {
  Installed() = std::move(service);
}

}  // namespace platform
