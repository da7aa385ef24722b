/*
 * Schedules and cancels a week of daily reminders. Register reads the texts once and hands one
 * notification per day to AddLocalPush, while Clear walks the same id range to cancel them.
 */
#include "services/LocalPush.h"

#include <random>

#include "platform/core/Clock.h"
#include "platform/l10n/Localization.h"
#include "platform/services/LocalNotifications.h"

using namespace platform;

namespace {

int RandomBody() {
  // Seeded on the first call and kept for later draws. Both bounds are inclusive, so the result is
  // 1 to 3 and the caller subtracts 1 to index its array.
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(1, 3)(engine);
}

}  // namespace

void LocalPush::Register() {
  const std::string title = Localization::GetString("TITLE");
  const std::string bodies[] = {Localization::GetString("NOTI_01"),
                                Localization::GetString("NOTI_02"),
                                Localization::GetString("NOTI_03")};
  // The day is both the offset and the id: id 3 fires three days from now.
  for (int day = kFirstId; day <= kLastId; ++day)
    AddLocalPush(title, bodies[RandomBody() - 1], Clock::Current().Now().AddDays(day), day);
}

void LocalPush::AddLocalPush(const std::string& title, const std::string& text, DateTime fireTime,
                             int id) {
  auto& service = LocalNotifications::Current();
  // Comes before the send, which refers to the channel by its id.
  service.RegisterChannel({kChannelId, "Reminder Channel", "Reminder notifications", 3});
  service.Send(id, kChannelId, {title, text, "icon_0", fireTime});
}

void LocalPush::CancleLocalPush(int id) { LocalNotifications::Current().Cancel(id); }

void LocalPush::Clear() {
  for (int id = kFirstId; id <= kLastId; ++id) CancleLocalPush(id);
}
