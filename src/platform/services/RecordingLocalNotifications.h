/*
 * Records notification traffic in maps and counters that a test reads directly; fire times are
 * stored but not acted on.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/LocalNotifications.h"

namespace platform {

// Test stand-in: keeps what is scheduled, by id, and the channels registered.
class RecordingLocalNotifications final : public LocalNotifications {
 public:
  struct Scheduled {
    std::string channelId;
    LocalNotification notification;
  };

  void RegisterChannel(const NotificationChannel& channel) override {
    channels[channel.id] = channel;
  }
  void Send(int id, const std::string& channelId, const LocalNotification& notification) override {
    scheduled[id] = {channelId, notification};
    // Counts calls, not entries: sending id 7 twice leaves one scheduled item and sends at 2.
    ++sends;
  }
  void Cancel(int id) override {
    scheduled.erase(id);
    // Counted even when the id was not scheduled.
    ++cancels;
  }

  std::map<std::string, NotificationChannel> channels;
  std::map<int, Scheduled> scheduled;
  int sends = 0;
  int cancels = 0;
};

}  // namespace platform
