#pragma once

#include <memory>
#include <string>

#include "platform/core/DateTime.h"

namespace platform {

// A notification channel (the grouping a phone shows in its settings). Importance uses the
// platform's scale: 0 none, 2 low, 3 default, 4 high.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

// One local notification, shown once at `fireTime` (local wall-clock time).
struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  DateTime fireTime;
};

// The platform's scheduled local notifications. Ids are the caller's: sending an id that is
// already scheduled replaces it; cancelling an id with nothing scheduled does nothing.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Registering a channel again changes nothing.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Send(int id, const std::string& channelId,
                    const LocalNotification& notification) = 0;
  virtual void Cancel(int id) = 0;

  static LocalNotifications& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<LocalNotifications> service);
};

}  // namespace platform
