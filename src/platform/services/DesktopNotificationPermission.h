#pragma once

#include "platform/services/NotificationPermission.h"

namespace platform {

// The desktop needs no permission for notifications: a request is granted at once.
class DesktopNotificationPermission final : public NotificationPermission {
 public:
  void Request() override { status_ = PermissionStatus::Granted; }
  PermissionStatus status() const override { return status_; }

 private:
  PermissionStatus status_ = PermissionStatus::NotRequested;
};

}  // namespace platform
