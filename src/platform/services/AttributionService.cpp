/*
 * Owns the attribution service in use and falls back to a desktop one, created lazily, when none
 * is installed.
 */
#include "platform/services/AttributionService.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopAttributionService.h"

namespace platform {

namespace {

// The function-local static is built on the first call, so it is ready even during another file's
// static initialisation.
std::unique_ptr<AttributionService>& Installed() {
  static std::unique_ptr<AttributionService> service;
  return service;
}

void ResetAttributionService() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetAttributionService);

}  // namespace

AttributionService& AttributionService::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopAttributionService>();
  return *service;
}

void AttributionService::SetCurrent(std::unique_ptr<AttributionService> service) {
  Installed() = std::move(service);
}

}  // namespace platform
