/*
 * Checks calendar arithmetic, the replaceable clock, fixed steps under a time scale, random ids
 * and weighted picks. The clock and step tests need a Harness, which supplies time that moves only
 * when the test moves it. The random tests draw thousands of samples and compare their shares
 * within a margin.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/RandomId.h"
#include "platform/core/Time.h"
#include "platform/core/WeightedRandom.h"
#include "support/Harness.h"

using platform::DateTime;

TEST(DateTimeTest, TicksMatchTheCivilCalendar) {
  // 2000-01-01 is 630822816000000000 ticks after 0001-01-01.
  EXPECT_EQ(DateTime::FromCivil(2000, 1, 1).ticks, 630822816000000000LL);
  // The tick count starts here. 2000-01-01 lies 730119 days later at 864000000000 ticks a day, so
  // a tick is 100 nanoseconds.
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
  // A leap day shortly before midnight: adding a day has to land on 1 March, and Date drops the
  // time of day.
  const DateTime t = DateTime::FromCivil(2024, 2, 29, 23, 59, 30);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Date(), DateTime::FromCivil(2024, 2, 29));
  EXPECT_EQ(t.AddDays(1).Date(), DateTime::FromCivil(2024, 3, 1));
  EXPECT_EQ(DateTime::FromCivil(2026, 12, 23).DayOfWeek(), 3);  // a Wednesday
  EXPECT_EQ(t.ToString(), "2024-02-29 23:59:30");
}

TEST(ClockTest, HarnessInstallsAFakeClockAndResetBringsTheSystemClockBack) {
  {
    // Lives in an inner block because its destructor is what brings the system clock back.
    testing_support::Harness h;
    EXPECT_EQ(platform::Clock::Current().Now(), DateTime::FromCivil(2026, 12, 23, 10, 0, 0));
    // 86400 seconds are one day, so 10:00 on the 23rd becomes 10:00 on the 24th.
    h.clock().AdvanceSeconds(86400);
    EXPECT_EQ(platform::Clock::Current().Today(), DateTime::FromCivil(2026, 12, 24));
  }
  EXPECT_GT(platform::Clock::Current().Now().Year(), 2000);
}

TEST(TimeTest, FixedStepsAreTwentyMillisecondsOfGameTime) {
  testing_support::Harness h;
  int steps = 0;
  struct StepCounter final : platform::Component {
    int* steps = nullptr;
    void FixedUpdate() override { ++*steps; }
  };
  h.scene().CreateGameObject("s")->AddComponent<StepCounter>()->steps = &steps;
  h.RunSeconds(1.0);
  // One second in steps of 0.02 gives 50.
  EXPECT_EQ(steps, 50);
  // A scale of 0 stops game time, and with it the fixed steps, while real time runs on to 1 + 1 =
  // 2 seconds.
  platform::Time::SetTimeScale(0);
  h.RunSeconds(1.0);
  EXPECT_EQ(steps, 50);
  EXPECT_NEAR(platform::Time::realtimeSinceStartup(), 2.0, 1e-9);
}

TEST(RandomIdTest, UsesOnlyTheAlphabetAndCoversItEvenly) {
  const std::string alphabet = "ABC";
  const std::string id = platform::RandomId::Generate(3000, alphabet);
  ASSERT_EQ(id.size(), 3000u);
  std::map<char, int> counts;
  for (char c : id) counts[c]++;
  ASSERT_EQ(counts.size(), 3u);
  // 3000 draws over three characters average 1000 each; the margin of 150 is more than five
  // standard deviations.
  for (auto& [c, n] : counts) EXPECT_NEAR(n, 1000, 150) << c;
  EXPECT_THROW(platform::RandomId::Generate(1, ""), std::invalid_argument);
}

TEST(RandomIdTest, AnAlphabetThatDoesNotDivideAByteFavoursNoCharacter) {
  // 192 characters: a byte taken modulo the size would draw the first 64 twice as often.
  std::string alphabet;
  for (int i = 0; i < 192; ++i) alphabet.push_back(static_cast<char>(i));
  const std::string id = platform::RandomId::Generate(192 * 300, alphabet);
  size_t low = 0;
  // The cast matters where char is signed: characters from 128 up would be negative there and
  // count as low.
  for (char c : id) low += static_cast<unsigned char>(c) < 64;
  // A third of the draws, within a wide margin (a biased draw gives a half).
  EXPECT_NEAR(static_cast<double>(low) / static_cast<double>(id.size()), 1.0 / 3, 0.03);
}

TEST(WeightedRandomTest, PicksInProportionToWeightAndIsRepeatableForASeed) {
  // Equal seeds and equal entries must give equal sequences, which the loop compares pick by pick.
  platform::WeightedRandom<int> a(7), b(7);
  for (auto* w : {&a, &b}) {
    w->Add(1, 10);
    w->Add(2, 30);
    w->Add(3, 0);  // never picked
  }
  std::map<int, int> counts;
  for (int i = 0; i < 4000; ++i) {
    const int x = a.Next();
    EXPECT_EQ(x, b.Next());
    counts[x]++;
  }
  EXPECT_EQ(counts.count(3), 0u);
  // Weight 30 out of 10 + 30 + 0 is 0.75.
  EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.03);
}
