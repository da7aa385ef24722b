#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/LoadError.h"
#include "platform/skeleton/AnimationState.h"

using platform::AnimationState;
using platform::Skeleton;
using platform::SkeletonData;
using platform::TrackEntry;

namespace {

// One arm bone; "swing" turns it 0 → 90 degrees in 1 s, "short" lasts 0.5 s, "lift" moves it.
std::shared_ptr<const SkeletonData> Fixture() {
  return SkeletonData::FromJson(nlohmann::json::parse(R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 10}],
    "animations": {
      "swing": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
      "short": {"duration": 0.5, "bones": {}},
      "lift":  {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0},
                                                {"time": 1, "x": 0, "y": 2}]}}}
    }})"),
                                "fixture.json");
}

// Records every event of a state as "kind:animation".
struct Recorder {
  std::vector<std::string> log;
  explicit Recorder(AnimationState& s) {
    s.start.Add([this](TrackEntry& e) { log.push_back("start:" + e.animationName()); });
    s.complete.Add([this](TrackEntry& e) { log.push_back("complete:" + e.animationName()); });
    s.end.Add([this](TrackEntry& e) { log.push_back("end:" + e.animationName()); });
  }
  int Count(const std::string& what) const {
    return static_cast<int>(std::count(log.begin(), log.end(), what));
  }
};

}  // namespace

TEST(AnimationStateTest, CompletionFiresOncePerLoopAndOnceWithoutLoop) {
  struct Case {
    bool loop;
    std::vector<float> steps;
    int completes;
  };
  const Case cases[] = {
      {true, {0.4f, 0.4f, 0.4f}, 1},         // crosses 1 s once
      {true, {0.5f, 0.5f, 0.5f, 0.5f}, 2},   // lands exactly on 1 s and 2 s
      {true, {2.5f}, 2},                     // one large step over two loops
      {false, {0.6f, 0.6f, 0.6f, 5.0f}, 1},  // holds at the end afterwards
      {true, {0.0f, 0.0f}, 0},               // a frozen frame completes nothing
  };
  for (const auto& c : cases) {
    AnimationState state(Fixture());
    Recorder rec(state);
    auto entry = state.SetAnimation(0, "swing", c.loop);
    ASSERT_NE(entry, nullptr);
    int onEntry = 0;
    entry->complete.Add([&](TrackEntry&) { ++onEntry; });
    for (float s : c.steps) state.Update(s);
    EXPECT_EQ(rec.Count("complete:swing"), c.completes) << "loop " << c.loop;
    EXPECT_EQ(onEntry, c.completes);
  }
}

TEST(AnimationStateTest, QueuedAnimationStartsWhenTheCurrentOneEnds) {
  AnimationState state(Fixture());
  Recorder rec(state);
  state.SetAnimation(0, "short", false);
  auto queued = state.AddAnimation(0, "swing", true, 0);
  ASSERT_NE(queued, nullptr);
  state.Update(0.3f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "short");
  state.Update(0.3f);  // 0.6 s: "short" ended 0.1 s ago
  ASSERT_EQ(state.GetCurrent(0), queued.get());
  EXPECT_NEAR(queued->trackTime(), 0.1f, 1e-5f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"start:short", "complete:short", "end:short",
                                               "start:swing"}));
}

TEST(AnimationStateTest, QueueDelaysCountFromThePreviousStart) {
  // A positive delay is measured from the start of the entry before it.
  AnimationState state(Fixture());
  state.SetAnimation(0, "swing", true);
  state.AddAnimation(0, "short", false, 0.25f);
  state.Update(0.2f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "swing");
  state.Update(0.1f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "short");

  // On a looping entry already in its second loop, "after it ends" is the end of that loop.
  AnimationState looping(Fixture());
  looping.SetAnimation(0, "swing", true);
  looping.Update(1.2f);
  looping.AddAnimation(0, "short", false, 0);
  looping.Update(0.7f);
  EXPECT_EQ(looping.GetCurrent(0)->animationName(), "swing");
  looping.Update(0.2f);
  EXPECT_EQ(looping.GetCurrent(0)->animationName(), "short");

  // On an empty track the delay postpones the start, and nothing is posed meanwhile.
  AnimationState empty(Fixture());
  Skeleton skeleton(Fixture());
  auto e = empty.AddAnimation(0, "swing", false, 0.5f);
  empty.Update(0.25f);
  empty.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 10);
  empty.Update(0.5f);
  EXPECT_NEAR(e->trackTime(), 0.25f, 1e-5f);
}

TEST(AnimationStateTest, SetAnimationEndsTheCurrentOneAndDropsItsQueue) {
  AnimationState state(Fixture());
  Recorder rec(state);
  state.SetAnimation(0, "swing", true);
  state.AddAnimation(0, "short", false, 0);
  state.SetAnimation(0, "lift", false);
  state.Update(5.0f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "lift");
  EXPECT_EQ(rec.Count("start:short"), 0);
  EXPECT_EQ(rec.Count("end:swing"), 1);
  EXPECT_EQ(state.SetAnimation(0, "missing", true), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "lift");
}

TEST(AnimationStateTest, ListenersMaySetAnimationsFromACompletion) {
  // A completion handler that switches animation (the game does this on its idle loop) sees
  // its change take effect, and the events keep their order.
  AnimationState state(Fixture());
  Recorder rec(state);
  auto entry = state.SetAnimation(0, "short", true);
  entry->complete.Add([&](TrackEntry&) { state.SetAnimation(0, "swing", false); });
  state.Update(0.6f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "swing");
  EXPECT_EQ(rec.log, (std::vector<std::string>{"start:short", "complete:short", "end:short",
                                               "start:swing"}));
}

TEST(AnimationStateTest, ApplyPosesFromTheSetupPoseAndHigherTracksWin) {
  auto data = Fixture();
  Skeleton skeleton(data);
  AnimationState state(data);
  state.SetAnimation(0, "swing", false);
  state.Update(0.5f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 10 + 45);  // set-up 10 plus the key value
  state.Update(3.0f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 10 + 90);  // held at the end
  state.SetAnimation(1, "lift", false);
  state.Update(0.5f);
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].y, 1.0f);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 10 + 90);  // track 1 does not key rotation
  state.ClearTracks();
  state.Apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 10);
}
