#pragma once

#include <string>

#include "platform/core/DateTime.h"

// The seven daily reminders: while the player keeps reminders on, ids 1 to 7 stay scheduled on
// the device, id d firing d days after the last reschedule (a start of the main scene, a change
// of the switch or of the language), so a player who plays every day never sees one.
class LocalPush {
 public:
  static constexpr const char* kChannelId = "reminder_channel1";
  static constexpr int kFirstId = 1;
  static constexpr int kLastId = 7;

  // Schedules ids 1 to 7 in the selected language, each with a body drawn at random from
  // "NOTI_01", "NOTI_02", "NOTI_03".
  static void Register();
  // Registers the reminder channel and schedules one notification under `id`, replacing the one
  // scheduled under it.
  static void AddLocalPush(const std::string& title, const std::string& text,
                           platform::DateTime fireTime, int id);
  // Cancels the notification scheduled under `id`, if any.
  static void CancleLocalPush(int id);
  // Cancels ids 1 to 7.
  static void Clear();
};
