/*
 * Keeps a schedule of reminders in memory and in a JSON file, and shows them when they fall due.
 * Registering, sending and cancelling first load the file, then change the maps and set dirty_;
 * they do not write. A system run at frame start finds the service through Active and either polls
 * it or flushes it, so changes gather into one write. Showing a reminder may start a notifier
 * process, whose pid is kept until a later Poll reaps it.
 */
#include "platform/services/DesktopLocalNotifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/JsonText.h"
#include "platform/core/Time.h"
#include "platform/storage/Storage.h"

extern char** environ;

namespace platform {

namespace {

using nlohmann::json;

// The service constructed last. It is a plain pointer without ownership, which the destructor
// clears.
DesktopLocalNotifications* active = nullptr;

bool HasDesktopSession() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no session.
  return (display && *display) || (wayland && *wayland);
}

// Shows due notifications about once a second of real time, and writes a changed schedule at
// the start of the frame after the change (a whole reschedule costs one write, not fourteen).
class LocalNotificationSystem final : public EngineSystem {
 public:
  void OnFrameStart() override {
    DesktopLocalNotifications* service = DesktopLocalNotifications::Active();
    if (!service) return;
    // nextPoll_ starts at 0, so the first frame with a service polls at once. Poll at 12.3 s, for
    // example, sets the next one to 13.3 s. Poll ends with a Flush of its own, so a changed
    // schedule is written on either branch.
    if (Time::realtimeSinceStartup() >= nextPoll_) {
      nextPoll_ = Time::realtimeSinceStartup() + 1.0;
      service->Poll();
    } else {
      service->Flush();
    }
  }
  ~LocalNotificationSystem() override {
    if (DesktopLocalNotifications* service = DesktopLocalNotifications::Active()) service->Flush();
  }

 private:
  double nextPoll_ = 0;
};

[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    12, [](Engine&) { return std::make_unique<LocalNotificationSystem>(); });

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications() { active = this; }

DesktopLocalNotifications::~DesktopLocalNotifications() {
  Flush();
  // Another service may have been constructed since; the pointer is then its own and must not be
  // cleared.
  if (active == this) active = nullptr;
}

DesktopLocalNotifications* DesktopLocalNotifications::Active() { return active; }

// Must run before the maps are changed. Otherwise the next Flush would replace the saved schedule
// with only the new entries.
void DesktopLocalNotifications::Load() {
  if (loaded_) return;
  // Set before reading, so a missing or broken file is tried once and not at each later call.
  loaded_ = true;
  const auto path = Storage::persistentDataPath() / kFileName;
  const auto text = Storage::ReadAllText(path);
  if (!text) return;
  std::string error;
  const std::optional<json> parsed = ParseJson(*text, kFileName, error);
  if (!parsed || !parsed->is_object()) {
    Debug::LogWarning((parsed ? std::string(kFileName) + ": not a schedule" : error) +
                      "; the schedule starts empty");
    return;
  }
  const json& doc = *parsed;
  try {
    // A missing list or optional field takes its default. A missing "id" or "fireTicks", or a
    // value of the wrong type, throws and ends up in the catch below.
    for (const json& c : doc.value("channels", json::array()))
      channels_[c.at("id").get<std::string>()] = {c.at("id").get<std::string>(),
                                                  c.value("name", ""), c.value("description", ""),
                                                  c.value("importance", 3)};
    for (const json& s : doc.value("scheduled", json::array())) {
      LocalNotification n{s.value("title", ""), s.value("text", ""), s.value("icon", ""),
                          DateTime(s.at("fireTicks").get<int64_t>())};
      scheduled_[s.at("id").get<int>()] = {s.value("channel", ""), std::move(n)};
    }
  } catch (const json::exception& e) {
    Debug::LogWarning(std::string(kFileName) + ": " + e.what() + "; the schedule starts empty");
    // Drops what was read before the bad entry, so that half a schedule is not kept. dirty_ stays
    // false, so the file on disk is left as it is until the next change.
    channels_.clear();
    scheduled_.clear();
  }
}

void DesktopLocalNotifications::Flush() {
  if (!dirty_) return;
  json doc = {{"channels", json::array()}, {"scheduled", json::array()}};
  for (const auto& [id, c] : channels_)
    doc["channels"].push_back({{"id", id},
                               {"name", c.name},
                               {"description", c.description},
                               {"importance", c.importance}});
  // "fireTicks" is the value Load reads back; "fireTime" is the same moment as text, which Load
  // ignores.
  for (const auto& [id, s] : scheduled_)
    doc["scheduled"].push_back({{"id", id},
                                {"channel", s.channelId},
                                {"title", s.notification.title},
                                {"text", s.notification.text},
                                {"icon", s.notification.smallIcon},
                                {"fireTicks", s.notification.fireTime.ticks},
                                {"fireTime", s.notification.fireTime.ToString()}});
  try {
    Storage::WriteAllText(Storage::persistentDataPath() / kFileName, doc.dump(1));
    // Cleared only after the write has succeeded.
    dirty_ = false;
  } catch (const std::exception& e) {
    // Kept dirty: the next frame tries again.
    Debug::LogWarning(std::string("reminders not kept: ") + e.what());
  }
}

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  Load();
  auto it = channels_.find(channel.id);
  // Registering an identical channel again changes nothing, so it does not cause a write.
  if (it != channels_.end() && it->second.name == channel.name &&
      it->second.description == channel.description && it->second.importance == channel.importance)
    return;
  channels_[channel.id] = channel;
  dirty_ = true;
}

void DesktopLocalNotifications::Send(int id, const std::string& channelId,
                                     const LocalNotification& notification) {
  Load();
  // An id that is already scheduled is replaced: sending id 5 twice leaves one entry, the second.
  scheduled_[id] = {channelId, notification};
  dirty_ = true;
}

void DesktopLocalNotifications::Cancel(int id) {
  Load();
  if (scheduled_.erase(id) > 0) dirty_ = true;
}

void DesktopLocalNotifications::Poll() {
  Load();
  // With WNOHANG, waitpid gives 0 while the notifier still runs, and that pid is kept. Its pid
  // (now reaped) or -1 (nothing to wait for) removes it from the list. Without this, finished
  // notifiers would remain as zombies.
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                  children_.end());
  const DateTime now = Clock::Current().Now();
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    // Also true for times that passed while the game was closed, so those reminders appear at the
    // first poll after loading.
    if (it->second.notification.fireTime <= now) {
      Show(it->second.notification);
      // erase returns the next entry, which is why only the other branch advances the iterator.
      it = scheduled_.erase(it);
      dirty_ = true;
    } else {
      ++it;
    }
  }
  Flush();
}

void DesktopLocalNotifications::Show(const LocalNotification& n) {
  const std::string line = "reminder: " + n.title + " — " + n.text;
  if (!HasDesktopSession()) {
    Debug::Log(line);
    return;
  }
  // Fixed arguments, no shell; "--" keeps a text that starts with '-' from reading as an option.
  std::string program = "notify-send", app = "--app-name=Inkblade", end = "--";
  // Copies, because argv takes pointers to non-const char and `n` is const.
  std::string title = n.title, text = n.text;
  char* argv[] = {program.data(), app.data(), end.data(), title.data(), text.data(), nullptr};
  pid_t pid = 0;
  // Nonzero means the notifier was not started; there is then no child to reap and the log line is
  // all that is left.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Debug::Log(line);
    return;
  }
  children_.push_back(pid);
  Debug::Log(line);
}

}  // namespace platform
