/*
 * Follows scheduled reminders from Send to the log line that shows them, with a clock the tests
 * move by hand. The schedule is kept in a file, so a later service object can pick it up. Poll,
 * called by a test or by the running game, shows what is due and drops it from the schedule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/services/DesktopLocalNotifications.h"
#include "platform/storage/Storage.h"
#include "support/Harness.h"

using platform::DateTime;
using platform::DesktopLocalNotifications;
using platform::Storage;

namespace {

class DesktopLocalNotificationsTest : public ::testing::Test {
 protected:
  DesktopLocalNotificationsTest() {
    // rfind from position 0 matches only at the start, so other log messages are left out of
    // `shown`.
    platform::Debug::SetListener([this](platform::Debug::Level, std::string_view m) {
      if (m.rfind("reminder:", 0) == 0) shown.emplace_back(m);
    });
  }
  std::filesystem::path file() const {
    return Storage::persistentDataPath() / DesktopLocalNotifications::kFileName;
  }

  testing_support::Harness harness{{.now = DateTime::FromCivil(2026, 12, 21, 20, 15)}};
  std::vector<std::string> shown;
};

TEST_F(DesktopLocalNotificationsTest, TheScheduleOutlivesTheServiceAndADueOneIsShownOnce) {
  const DateTime now = harness.clock().Now();
  {
    DesktopLocalNotifications service;
    service.RegisterChannel({"reminder_channel1", "Reminder Channel", "Reminder notifications"});
    service.Send(1, "reminder_channel1", {"Inkblade", "first", "icon_0", now.AddDays(1)});
    service.Send(2, "reminder_channel1", {"Inkblade", "second", "icon_0", now.AddDays(2)});
    service.Send(2, "reminder_channel1", {"Inkblade", "second again", "icon_0", now.AddDays(2)});
    // Cancelling an id that was never sent must leave the others alone.
    service.Cancel(5);
  }
  ASSERT_TRUE(Storage::Exists(file())) << "kept in the data directory";

  DesktopLocalNotifications later;
  // The clock lands exactly on the due time of id 1, which already counts as due; id 2 is still a
  // day off.
  harness.clock().Set(now.AddDays(1));
  later.Poll();
  ASSERT_EQ(shown, std::vector<std::string>{"reminder: Inkblade — first"});
  later.Poll();
  EXPECT_EQ(shown.size(), 1u) << "a shown notification leaves the schedule";

  harness.clock().Set(now.AddDays(3));
  later.Poll();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "reminder: Inkblade — second again") << "the id's last send replaced it";
}

TEST_F(DesktopLocalNotificationsTest, TheGameShowsWhatFallsDueWhileItRuns) {
  auto service = std::make_unique<DesktopLocalNotifications>();
  service->Send(4, "reminder_channel1",
                {"Inkblade", "due", "", harness.clock().Now().AddSeconds(30)});
  platform::LocalNotifications::SetCurrent(std::move(service));
  harness.RunFrames(3);
  EXPECT_TRUE(shown.empty());
  // 31 seconds go past the 30-second mark. The test never calls Poll itself, so the game's own
  // frames have to.
  harness.clock().AdvanceSeconds(31);
  harness.RunSeconds(1.5);
  EXPECT_EQ(shown, std::vector<std::string>{"reminder: Inkblade — due"});
}

TEST_F(DesktopLocalNotificationsTest, AScheduleThatIsNotOursStartsEmpty) {
  for (const std::string& text : {std::string("not json"), std::string("{\"scheduled\": 5}"),
                                 std::string(100000, '['), std::string("{\"scheduled\":[{}]}")}) {
    Storage::WriteAllText(file(), text);
    DesktopLocalNotifications service;
    // The clock moves on 30 days in each round, so that an entry wrongly taken from the file would
    // likely be overdue and shown.
    harness.clock().Set(harness.clock().Now().AddDays(30));
    service.Poll();
    EXPECT_TRUE(shown.empty()) << text.substr(0, 40);
  }
}

}  // namespace
