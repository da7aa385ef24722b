/*
 * Holds the one installed advertisement service and creates the desktop one when it is asked for
 * while none is set.
 */
#include "platform/services/AdsService.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopAdsService.h"

namespace platform {

namespace {

std::unique_ptr<AdsService>& Installed() {
  static std::unique_ptr<AdsService> service;
  return service;
}

void ResetAdsService() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetAdsService);

}  // namespace

AdsService& AdsService::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopAdsService>();
  return *service;
}

// Destroys the previous service, so references obtained earlier from Current become invalid.
void AdsService::SetCurrent(std::unique_ptr<AdsService> service) {
  Installed() = std::move(service);
}

}  // namespace platform
