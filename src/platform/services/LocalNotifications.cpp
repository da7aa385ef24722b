/*
 * Holds the one process-wide notification service, created as the desktop one on first use and
 * replaceable through SetCurrent.
 */
#include "platform/services/LocalNotifications.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopLocalNotifications.h"

namespace platform {

namespace {

std::unique_ptr<LocalNotifications>& Installed() {
  static std::unique_ptr<LocalNotifications> service;
  return service;
}

void ResetLocalNotifications() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetLocalNotifications);

}  // namespace

LocalNotifications& LocalNotifications::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopLocalNotifications>();
  return *service;
}

void LocalNotifications::SetCurrent(std::unique_ptr<LocalNotifications> service) {
  // The previous service is destroyed here, so references obtained earlier from Current() no
  // longer hold.
  Installed() = std::move(service);
}

}  // namespace platform
