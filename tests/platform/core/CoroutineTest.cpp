/*
 * Checks when coroutines resume: after game or real time, on the next frame, after a fixed step,
 * on a condition, or when a nested coroutine ends. Small components record a time, a step number
 * or an order of steps as their coroutines pass each wait. The tests start these coroutines, drive
 * the harness by frames or seconds, and compare the records, with negative values standing for a
 * wait that has not ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace {

using platform::Component;
using platform::Coroutine;
using platform::Time;
namespace Wait = platform::Wait;

class Waiter final : public Component {
 public:
  double gameDoneAt = -1;
  double realDoneAt = -1;
  std::vector<int> steps;

  // The end is recorded in real time although the wait is in game time, which is what lets the
  // test see the effect of the scale.
  Coroutine GameWait(double seconds) {
    co_await Wait::Seconds(seconds);
    gameDoneAt = Time::realtimeSinceStartup();
  }
  Coroutine RealWait(double seconds) {
    co_await Wait::Realtime(seconds);
    realDoneAt = Time::realtimeSinceStartup();
  }
  Coroutine Child() {
    steps.push_back(2);
    co_await Wait::NextFrame();
    steps.push_back(3);
  }
  // The numbers give the expected order across both coroutines: 4 may be added only after the
  // child has added 3.
  Coroutine Parent() {
    steps.push_back(1);
    co_await Child();
    steps.push_back(4);
  }
};

struct ScaleCase {
  float scale;
  double expectedGameDone;  // real seconds at which a 1-second game wait ends; <0: never
};

class CoroutineUnderTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CoroutineUnderTimeScale, GameWaitsFollowTheScaleRealWaitsDoNot) {
  testing_support::Harness h;
  auto* w = h.scene().CreateGameObject("w")->AddComponent<Waiter>();
  Time::SetTimeScale(GetParam().scale);
  w->StartCoroutine(w->GameWait(1.0));
  w->StartCoroutine(w->RealWait(1.0));
  // Three real seconds cover the slowest case that ends: one game second at half speed takes 1 /
  // 0.5 = 2 s. At scale 0 the wait must still be open.
  h.RunSeconds(3.0);
  EXPECT_NEAR(w->realDoneAt, 1.0, 1.0 / 60 + 1e-9);
  if (GetParam().expectedGameDone < 0)
    EXPECT_LT(w->gameDoneAt, 0);
  else
    EXPECT_NEAR(w->gameDoneAt, GetParam().expectedGameDone, 1.0 / 60 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Scales, CoroutineUnderTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 1.0}, ScaleCase{0.5f, 2.0},
                                           ScaleCase{0.0f, -1}));

TEST(CoroutineTest, NestedCoroutineRunsToTheEndBeforeTheCallerGoesOn) {
  testing_support::Harness h;
  auto* w = h.scene().CreateGameObject("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Parent());
  // No frame has run yet, so starting a coroutine runs it, and the child it awaits, up to the
  // first real wait.
  EXPECT_EQ(w->steps, (std::vector<int>{1, 2}));
  h.RunFrames(3);
  EXPECT_EQ(w->steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST(CoroutineTest, DeactivatingTheObjectStopsItsCoroutines) {
  testing_support::Harness h;
  auto* w = h.scene().CreateGameObject("w")->AddComponent<Waiter>();
  auto handle = w->StartCoroutine(w->GameWait(0.5));
  EXPECT_TRUE(handle.running());
  w->gameObject().SetActive(false);
  EXPECT_FALSE(handle.running());
  // Reactivating must not revive the stopped coroutine; the 1 s that follows is long enough for
  // its 0.5 s wait to have ended.
  w->gameObject().SetActive(true);
  h.RunSeconds(1.0);
  EXPECT_LT(w->gameDoneAt, 0);
}

TEST(CoroutineTest, FixedStepWaitResumesAfterAPhysicsStepAndUntilChecksEachFrame) {
  testing_support::Harness h;
  struct Stepper final : Component {
    int fixedSeen = 0;
    bool flag = false;
    bool untilDone = false;
    Coroutine AfterStep() {
      co_await Wait::FixedStep();
      // Three outcomes stay apart: 0 for never resumed, 1 for resumed within the fixed step, -1
      // for resumed outside it.
      fixedSeen = Time::inFixedTimeStep() ? 1 : -1;
    }
    Coroutine UntilFlag() {
      co_await Wait::Until([this] { return flag; });
      untilDone = true;
    }
  };
  auto* s = h.scene().CreateGameObject("s")->AddComponent<Stepper>();
  s->StartCoroutine(s->AfterStep());
  s->StartCoroutine(s->UntilFlag());
  h.RunFrames(3);
  EXPECT_EQ(s->fixedSeen, 1);
  EXPECT_FALSE(s->untilDone);
  s->flag = true;
  h.RunFrame();
  EXPECT_TRUE(s->untilDone);
}

}  // namespace

namespace {

// Starts, on its first fixed step, a game-time and a real-time wait (at half speed) and counts
// the fixed steps until each ends.
class StepWaiter final : public Component {
 public:
  int step = 0, gameDoneStep = -1, realDoneStep = -1;
  void FixedUpdate() override {
    // The step is counted before the check, so both waits start in step 1 and later steps only
    // count.
    if (++step != 1) return;
    Time::SetTimeScale(0.5f);
    StartCoroutine(Game());
    StartCoroutine(Real());
  }
  // At 0.02 s a step, 0.5 s is 25 steps, which after step 1 gives 26.
  Coroutine Game() {
    co_await Wait::Seconds(0.5);
    gameDoneStep = step;
  }
  Coroutine Real() {
    co_await Wait::Realtime(0.5);  // 0.25 s of game time at half speed
    realDoneStep = step;
  }
};

// Waits set inside a fixed step end after the same step whatever the frames are like, so what a
// run's contacts and markers start keeps in step with its physics.
TEST(CoroutineTest, WaitsSetInAFixedStepEndOnTheSameStepAtAnyFrameTimes) {
  auto run = [](const std::vector<double>& frames) {
    testing_support::Harness h;
    auto* w = h.scene().CreateGameObject("W")->AddComponent<StepWaiter>();
    // The frame times repeat in turn. The loop ends with the game wait, the longer of the two at
    // half speed, and the cap of 2000 frames keeps a wait that never ends from hanging the test.
    for (size_t i = 0; i < 2000 && w->gameDoneStep < 0; ++i)
      h.engine().RunFrame(frames[i % frames.size()]);
    return std::pair{w->gameDoneStep, w->realDoneStep};
  };
  const auto steady = run({1.0 / 60});
  EXPECT_GE(steady.first, 26);  // 0.5 s of game time in 0.02 s steps
  EXPECT_GE(steady.second, 13);
  EXPECT_LT(steady.second, steady.first);
  // The patterns mix frames shorter than one 0.02 s step with frames longer than several, and both
  // step numbers must equal the steady run's.
  for (const auto& frames : std::vector<std::vector<double>>{
           {1.0 / 30, 1.0 / 144}, {1.0 / 144}, {0.25, 1.0 / 60}, {0.1}})
    EXPECT_EQ(run(frames), steady) << frames.front() << " s frames";
}

}  // namespace
