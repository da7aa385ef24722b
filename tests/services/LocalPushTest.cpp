/*
 * Checks the daily reminders LocalPush schedules, using a recording notification service and a
 * clock fixed by the Harness. Register reads the current time and the selected language and
 * schedules seven notifications with the ids 1 to 7. Clear removes them, and calling it before
 * Register is how the set is moved to a new time.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/l10n/Localization.h"
#include "platform/services/RecordingLocalNotifications.h"
#include "services/LocalPush.h"
#include "support/Harness.h"

using platform::DateTime;
using platform::Localization;
using platform::RecordingLocalNotifications;

namespace {

class LocalPushTest : public ::testing::Test {
 protected:
  // The harness member is built before this body runs, so the recorder replaces the service
  // afterwards. LocalNotifications owns it, and notes only borrows it.
  LocalPushTest() {
    auto service = std::make_unique<RecordingLocalNotifications>();
    notes = service.get();
    platform::LocalNotifications::SetCurrent(std::move(service));
  }

  // Monday 2026-12-21, 20:15.
  static DateTime Monday2015() { return DateTime::FromCivil(2026, 12, 21, 20, 15); }

  testing_support::Harness harness{{.now = Monday2015()}};
  RecordingLocalNotifications* notes = nullptr;
};

TEST_F(LocalPushTest, RegisterSchedulesOneReminderADayForTheNextSevenDays) {
  LocalPush::Clear();
  LocalPush::Register();
  ASSERT_EQ(notes->scheduled.size(), 7u);
  // Each reminder may carry any of the three texts, so the loop checks membership and not a fixed
  // text per day.
  const std::set<std::string> bodies = {Localization::GetString("NOTI_01"),
                                        Localization::GetString("NOTI_02"),
                                        Localization::GetString("NOTI_03")};
  for (int day = 1; day <= 7; ++day) {
    const auto& s = notes->scheduled.at(day);
    // The id is also the distance in days: id 1 fires on December 22 at 20:15 and id 7 on December
    // 28, at the same time of day.
    EXPECT_EQ(s.notification.fireTime, Monday2015().AddDays(day)) << "id " << day;
    EXPECT_EQ(s.channelId, "reminder_channel1");
    EXPECT_EQ(s.notification.title, Localization::GetString("TITLE"));
    EXPECT_NE(s.notification.title, "TITLE") << "the title has a text";
    EXPECT_TRUE(bodies.count(s.notification.text)) << s.notification.text;
    EXPECT_EQ(s.notification.smallIcon, "icon_0");
  }
  EXPECT_EQ(notes->scheduled.at(7).notification.fireTime.DayOfWeek(), 1) << "the next Monday";
  const auto& channel = notes->channels.at("reminder_channel1");
  EXPECT_EQ(channel.name, "Reminder Channel");
  EXPECT_EQ(channel.description, "Reminder notifications");
  EXPECT_EQ(channel.importance, 3);
}

TEST_F(LocalPushTest, ASecondRegisterAnHourLaterMovesAllSeven) {
  LocalPush::Register();
  // After this hour the reminder with id 1 moves from December 22, 20:15 to December 22, 21:15.
  // The count stays at seven because the old set was cleared first.
  harness.clock().AdvanceSeconds(3600);
  LocalPush::Clear();
  LocalPush::Register();
  ASSERT_EQ(notes->scheduled.size(), 7u);
  for (int day = 1; day <= 7; ++day)
    EXPECT_EQ(notes->scheduled.at(day).notification.fireTime,
              Monday2015().AddSeconds(3600).AddDays(day));
}

TEST_F(LocalPushTest, ClearLeavesNoneAndCancellingNothingIsHarmless) {
  LocalPush::Clear();
  EXPECT_TRUE(notes->scheduled.empty());
  LocalPush::Register();
  LocalPush::Clear();
  EXPECT_TRUE(notes->scheduled.empty());
}

TEST_F(LocalPushTest, RemindersAreWrittenInTheSelectedLanguage) {
  // Select the language before Register, because the text is stored with the notification when it
  // is scheduled.
  Localization::SetSelectedLocale("ko");
  LocalPush::Register();
  // A missing translation could show up as the bare key, so the text must not contain NOTI.
  EXPECT_EQ(notes->scheduled.at(1).notification.text.find("NOTI"), std::string::npos);
  const std::set<std::string> korean = {Localization::GetString("NOTI_01"),
                                        Localization::GetString("NOTI_02"),
                                        Localization::GetString("NOTI_03")};
  for (const auto& [id, s] : notes->scheduled) EXPECT_TRUE(korean.count(s.notification.text));
  // Shows that the two languages differ for this key. If they shared the text, the check above
  // could pass with the wrong language.
  Localization::SetSelectedLocale("en");
  EXPECT_FALSE(korean.count(Localization::GetString("NOTI_01")));
}

}  // namespace
