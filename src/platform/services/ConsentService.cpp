/*
 * Keeps the single consent service the program talks to, supplying a desktop one when nothing has
 * been installed.
 */
#include "platform/services/ConsentService.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopConsentService.h"

namespace platform {

namespace {

std::unique_ptr<ConsentService>& Installed() {
  static std::unique_ptr<ConsentService> service;
  return service;
}

void ResetConsentService() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetConsentService);

}  // namespace

ConsentService& ConsentService::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopConsentService>();
  return *service;
}

// The slot takes ownership; passing nullptr leaves it empty until Current is next called.
void ConsentService::SetCurrent(std::unique_ptr<ConsentService> service) {
  Installed() = std::move(service);
}

}  // namespace platform
