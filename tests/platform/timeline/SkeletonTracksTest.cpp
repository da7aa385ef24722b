/*
 * Checks the two timeline tracks that act on a skeleton: one sets animations on the figure's
 * animation state, the other turns the figure by the sign of its scale. World builds a figure and
 * a director, binds both tracks and leaves Play to the test. The clips refer to animations by
 * asset name, so the tests compare the animation name the figure ends up playing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetReference.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonFlipHandle.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/SkeletonAnimationStateClip.h"
#include "support/Harness.h"

using platform::AnimationReferenceAsset;
using platform::AssetReference;
using platform::AssetStore;
using platform::GameObject;
using platform::PlayableDirector;
using platform::SkeletonAnimation;
using platform::SkeletonAnimationStateClip;
using platform::TimelineAsset;

namespace {

// The shipped stand-in character walks for 1 s, swings once, then faces left from 1.5 s.
std::shared_ptr<TimelineAsset> Run() {
  // The clips follow each other without gaps, so at the shared boundaries, 1 and 1.5 s, the later
  // clip has to win. Only the swing sets "loop"; the walk relies on the default, which a test
  // expects to be true.
  return TimelineAsset::FromJson(nlohmann::json::parse(R"({
    "duration": 3,
    "tracks": [
      {"name": "Spine Animation State Track", "type": "SkeletonAnimationState", "clips": [
        {"start": 0, "duration": 1, "asset": {"animationReference": "basic_walk_01"}},
        {"start": 1, "duration": 0.5, "asset": {"animationReference": "basic_swing_01", "loop": false}},
        {"start": 1.5, "duration": 1.5, "asset": {"animationReference": "basic_idle_event_01"}}]},
      {"name": "Flip", "type": "SkeletonFlip", "clips": [
        {"start": 0, "duration": 1.5, "asset": {"flipX": false}},
        {"start": 1.5, "duration": 1.5, "asset": {"flipX": true}}]}
    ]})"),
                                 "run.json");
}

struct World {
  testing_support::Harness harness;
  GameObject* body;
  SkeletonAnimation* figure;
  PlayableDirector* director;
  // Each World parses its own timeline, so a test may change a clip without touching another
  // test's copy.
  std::shared_ptr<TimelineAsset> timeline = Run();

  World() {
    harness.frameSeconds = 0.1;
    body = harness.scene().CreateGameObject("Body");
    figure = body->AddComponent<SkeletonAnimation>();
    // The skeleton data has to be assigned before Initialize, which builds the figure from it.
    figure->skeletonData = AssetReference("Skeleton_TestCharacter");
    figure->Initialize(true);
    body->AddComponent<platform::SkeletonFlipHandle>();
    director = harness.scene().CreateGameObject("Run")->AddComponent<PlayableDirector>();
    // This track is bound to the component itself, while the flip track is bound to the object.
    director->SetGenericBinding(timeline->FindTrack("Spine Animation State Track"), figure);
    director->SetGenericBinding(timeline->FindTrack("Flip"), body);  // the object's handle
  }
  // Gives an empty string when nothing plays on track 0, so a comparison fails cleanly instead of
  // going through a null entry.
  std::string Playing() const {
    auto* e = figure->state()->GetCurrent(0);
    return e ? e->animationName() : "";
  }
};

}  // namespace

TEST(SkeletonTracksTest, EnteringAClipSetsItsAnimationOnTrackZero) {
  World w;
  w.director->Play(w.timeline);
  w.harness.RunStep();  // the first step stands on time 0
  EXPECT_EQ(w.Playing(), "basic/walk_01");
  EXPECT_TRUE(w.figure->state()->GetCurrent(0)->loop());
  // Ten frames of 0.1 s put the clock on 1.0 s, where the walk ends and the swing begins.
  w.harness.RunFrames(10);
  EXPECT_EQ(w.Playing(), "basic/swing_01");
  EXPECT_FALSE(w.figure->state()->GetCurrent(0)->loop());
  EXPECT_GT(w.figure->skeleton()->scaleX(), 0);
  // A large step lands inside the third clip: its animation starts that far in.
  w.director->Tick(0.7);
  EXPECT_EQ(w.Playing(), "basic/idle_event_01");
  // The clock goes from 1.0 to 1.7 s and the third clip starts at 1.5 s, so its animation must
  // already be 0.2 s in.
  EXPECT_NEAR(w.figure->state()->GetCurrent(0)->trackTime(), 0.2f, 1e-4f);
  EXPECT_LT(w.figure->skeleton()->scaleX(), 0);
}

TEST(SkeletonTracksTest, AReplacedClipReferencePlaysInLaterRuns) {
  World w;
  auto* track = w.timeline->FindTrack("Spine Animation State Track");
  // The loop takes the clips by reference, since the new animation has to reach the timeline's own
  // clip. It is swapped before Play.
  for (auto& clip : track->GetClips()) {
    auto* sas = clip.asset_as<SkeletonAnimationStateClip>();
    if (sas && sas->animationReference->name.starts_with("basic_idle_event")) {
      sas->animationReference =
          AssetStore::Instance().Load<AnimationReferenceAsset>("basic_idle_event_12");
      break;
    }
  }
  w.director->Play(w.timeline);
  w.harness.RunFrame();
  // Past 1.5 s whether or not the frame before it advanced the clock, so the third clip is the
  // current one.
  w.director->Tick(1.6);
  EXPECT_EQ(w.Playing(), "basic/idle_event_12");
}
