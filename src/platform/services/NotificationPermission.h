#pragma once

#include <memory>

namespace platform {

// Where the notification permission request stands.
enum class PermissionStatus { NotRequested, Pending, Granted, Denied };

// The platform's permission to post local notifications.
class NotificationPermission {
 public:
  virtual ~NotificationPermission() = default;
  // Asks the player (or the platform) for the permission; `status()` is Pending until answered.
  virtual void Request() = 0;
  virtual PermissionStatus status() const = 0;

  static NotificationPermission& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<NotificationPermission> service);
};

}  // namespace platform
