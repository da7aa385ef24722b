/*
 * Keeps the single permission service behind Current(), which builds the desktop one whenever the
 * slot is empty.
 */
#include "platform/services/NotificationPermission.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopNotificationPermission.h"

namespace platform {

namespace {

std::unique_ptr<NotificationPermission>& Installed() {
  // A function-local static is constructed on the first call, so the slot is usable even during
  // another file's static initialisation.
  static std::unique_ptr<NotificationPermission> service;
  return service;
}

void ResetNotificationPermission() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetNotificationPermission);

}  // namespace

NotificationPermission& NotificationPermission::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopNotificationPermission>();
  return *service;
}

void NotificationPermission::SetCurrent(std::unique_ptr<NotificationPermission> service) {
  Installed() = std::move(service);
}

}  // namespace platform
