/*
 * Keeps one owned analytics service in a function-local static and fills it with the desktop one
 * on demand.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopAnalyticsService.h"

namespace platform {

namespace {

std::unique_ptr<AnalyticsService>& Installed() {
  static std::unique_ptr<AnalyticsService> service;
  return service;
}

void ResetAnalyticsService() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetAnalyticsService);

}  // namespace

AnalyticsService& AnalyticsService::Current() {
  auto& service = Installed();
  // An empty slot means first use, a reset or SetCurrent(nullptr); all three end in a new desktop
  // service.
  if (!service) service = std::make_unique<DesktopAnalyticsService>();
  return *service;
}

void AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) {
  Installed() = std::move(service);
}

}  // namespace platform
