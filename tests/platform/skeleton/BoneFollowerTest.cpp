/*
 * Runs whole frames to check that a game object keeps to one bone of an animated skeleton in
 * position, rotation and facing. World puts the figure at x = 3 and the slot under it, with a
 * follower tied to the hand bone. A test changes the animation, the skeleton's scale or the time
 * scale first and runs frames afterwards, because the results are read from what a frame leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/skeleton/BoneFollower.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "support/Harness.h"

using platform::BoneFollower;
using platform::GameObject;
using platform::SkeletonAnimation;
using platform::SkeletonData;

namespace {

// A shoulder at (0, 1) with a hand 1 unit along it; "swing" turns the shoulder 0 → 90° in 1 s.
std::shared_ptr<const SkeletonData> Arm() {
  return SkeletonData::FromJson(nlohmann::json::parse(R"({
    "bones": [{"name": "root"}, {"name": "shoulder", "parent": "root", "y": 1},
              {"name": "hand", "parent": "shoulder", "x": 1}],
    "animations": {"swing": {"bones": {"shoulder": {"rotate": [{"time": 0, "value": 0},
                                                               {"time": 1, "value": 90}]}}}}
  })"),
                                "arm.json");
}

struct World {
  testing_support::Harness harness;
  GameObject* figureGo;
  SkeletonAnimation* figure;
  GameObject* slot;
  BoneFollower* follower;

  World() {
    harness.frameSeconds = 0.2;  // ten fixed steps
    figureGo = harness.scene().CreateGameObject("Figure");
    figureGo->transform().setLocalPosition({3, 0, 0});
    figure = figureGo->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(Arm());
    slot = harness.scene().CreateGameObject("WeaponSlot", figureGo);
    follower = slot->AddComponent<BoneFollower>();
    follower->skeletonAnimation = figure;
    follower->boneName = "hand";
  }
};

}  // namespace

TEST(BoneFollowerTest, TheSlotFollowsTheHandThroughASwing) {
  World w;
  w.figure->SetAnimation(0, "swing", false);
  w.harness.RunFrame();  // 0.2 s: shoulder at 18°
  // The keys run from 0 to 90° in 1 s, so 0.2 s gives 18°. The shoulder is at (3, 1) in the world,
  // which puts the hand near (3.951, 1.309).
  const float a = 18.0f * 3.14159265f / 180;
  EXPECT_NEAR(w.slot->transform().position().x, 3 + std::cos(a), 1e-4f);
  EXPECT_NEAR(w.slot->transform().position().y, 1 + std::sin(a), 1e-4f);
  EXPECT_NEAR(w.slot->transform().rotation(), 18.0f, 1e-3f);
  w.harness.RunFrames(4);  // 1 s: straight up
  EXPECT_NEAR(w.slot->transform().position().x, 3, 1e-4f);
  EXPECT_NEAR(w.slot->transform().position().y, 2, 1e-4f);
}

TEST(BoneFollowerTest, AMirroredSkeletonMirrorsTheSlot) {
  World w;
  w.figure->skeleton()->setScaleX(-1);
  w.harness.RunFrame();
  // No animation is set, so the shoulder stays at 0° and the hand would be at 3 + 1 = 4; mirrored
  // it is at 3 - 1 = 2.
  EXPECT_NEAR(w.slot->transform().position().x, 2, 1e-4f);  // the hand is now left of the figure
  EXPECT_LT(w.slot->transform().localScale().x, 0);
  // What the slot holds points the way the hand does: its local +x maps to world -x.
  EXPECT_NEAR(w.slot->transform().TransformDirection({1, 0}).x * w.slot->transform().localScale().x,
              -1, 1e-4f);
  // Turning back must restore a positive scale, so the follower has to take the sign from the
  // skeleton again and not just flip the slot once.
  w.figure->skeleton()->setScaleX(1);
  w.harness.RunFrame();
  EXPECT_GT(w.slot->transform().localScale().x, 0);
}

TEST(BoneFollowerTest, ATimeScaleOfZeroFreezesTheSkeleton) {
  World w;
  w.figure->SetAnimation(0, "swing", false);
  w.harness.RunFrame();
  // Read after one frame, when the track has already advanced, so a freeze that reset the time to
  // 0 would fail as well as one that let it run on.
  const float before = w.figure->state()->GetCurrent(0)->trackTime();
  platform::Time::SetTimeScale(0);
  w.harness.RunFrames(4);
  EXPECT_FLOAT_EQ(w.figure->state()->GetCurrent(0)->trackTime(), before);
  // The time scale is set through a static call and not on this World, so it goes back to 1; the
  // next frame also shows that the freeze can be undone.
  platform::Time::SetTimeScale(1);
  w.harness.RunFrame();
  EXPECT_GT(w.figure->state()->GetCurrent(0)->trackTime(), before);
}
