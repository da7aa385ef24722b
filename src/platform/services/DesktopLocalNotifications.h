#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/LocalNotifications.h"

namespace platform {

// Desktop local notifications: the schedule is kept in the data directory (file
// "reminders.json"), so it outlives the process as a phone's would; while the game runs, a
// notification that falls due is shown through the desktop notifier (`notify-send`, started
// without a shell) or, without a desktop session, written to the log, and leaves the schedule.
// Implemented: channels, send with replace by id, cancel, showing when due. Not implemented:
// showing while the game is closed, icons.
class DesktopLocalNotifications final : public LocalNotifications {
 public:
  static constexpr const char* kFileName = "reminders.json";

  DesktopLocalNotifications();
  ~DesktopLocalNotifications() override;

  void RegisterChannel(const NotificationChannel& channel) override;
  void Send(int id, const std::string& channelId, const LocalNotification& notification) override;
  void Cancel(int id) override;

  // Shows what is due and writes the schedule if it changed. The frame loop calls it on the
  // installed desktop service.
  void Poll();
  // Writes the schedule if it changed since the last write.
  void Flush();

  // The installed desktop service, or none when another one is installed.
  static DesktopLocalNotifications* Active();

 private:
  struct Scheduled {
    std::string channelId;
    LocalNotification notification;
  };

  void Load();
  void Show(const LocalNotification& notification);

  bool loaded_ = false;
  bool dirty_ = false;
  std::map<std::string, NotificationChannel> channels_;
  std::map<int, Scheduled> scheduled_;
  std::vector<int> children_;  // notifier processes not yet reaped
};

}  // namespace platform
