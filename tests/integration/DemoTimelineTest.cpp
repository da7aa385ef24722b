#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/timeline/PlayableDirector.h"
#include "support/Harness.h"

using platform::GameObject;
using platform::PlayableDirector;
using platform::SkeletonAnimation;

// The demo scene as authored: the director binds its tracks by name, walks the character
// across and a marker swings the arm that the weapon slot follows.
TEST(DemoTimelineTest, TheTimelineWalksTheCharacterAndAMarkerSwingsIt) {
  testing_support::Harness harness({.scene = "demo_timeline"});
  GameObject* character = GameObject::Find("Character");
  ASSERT_NE(character, nullptr);
  auto* director = character->GetComponent<PlayableDirector>();
  auto* figure = character->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(figure->valid());
  EXPECT_EQ(director->asset(), platform::TimelineAsset::Load("Timeline_DemoWalk"));

  harness.RunFrames(60);
  EXPECT_EQ(figure->state()->GetCurrent(0)->animationName(), "basic/walk_01");
  EXPECT_EQ(figure->state()->GetCurrent(1), nullptr);
  const float midway = character->transform().localPosition().x;
  EXPECT_GT(midway, -2.2f);
  EXPECT_LT(midway, 1.2f);

  harness.RunFrames(60);  // t ≈ 1.98 s
  EXPECT_NEAR(character->transform().localPosition().x, 1.2f, 1e-4f);
  ASSERT_NE(figure->state()->GetCurrent(1), nullptr);
  EXPECT_EQ(figure->state()->GetCurrent(1)->animationName(), "basic/swing_01");

  platform::Vector2 hand;
  ASSERT_TRUE(figure->BoneWorldPosition("hand", hand));
  const auto slot = GameObject::FindWithTag("WeaponSlot")->transform().position();
  EXPECT_NEAR(slot.x, hand.x, 1e-4f);
  EXPECT_NEAR(slot.y, hand.y, 1e-4f);
  // The swing lifts the hand above the shoulder.
  EXPECT_GT(hand.y, character->transform().position().y + 1.3f);

  harness.RunFrames(60);  // the one-off swing is over and its track cleared
  EXPECT_EQ(figure->state()->GetCurrent(1), nullptr);
}
