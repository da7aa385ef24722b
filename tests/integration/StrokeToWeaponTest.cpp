// A stroke drawn with pointer events over the ready screen, through the hand, becomes the
// weapon in the hand slot and starts the level.

#include <gtest/gtest.h>

#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Animator.h"
#include "play/DrawingFixture.h"
#include "play/LevelManager.h"
#include "play/WeaponBuilder.h"

namespace {

using platform::GameObject;
using platform::Vector2;

TEST(StrokeToWeaponTest, AStrokeThroughTheHandBuildsTheWeaponAndStartsTheLevel) {
  DrawingFixture f;
  GameObject* weapon = nullptr;
  GameObject* weaponGo = nullptr;
  float usedInk = 0;
  WeaponBuilder::OnWeaponBuilt.Add([&](float ink, GameObject* current, GameObject* copy) {
    usedInk = ink;
    weapon = current;
    weaponGo = copy;
  });
  int startsWithWeapon = 0;
  SkribeUI::OnStrokeAccepted.Add([&] { startsWithWeapon += weapon != nullptr; });

  // A blade from just under the hand up 600 pixels, bending to the right at the top, sampled
  // every 4 pixels of finger travel.
  const Vector2 h = f.HandOnScreen();
  std::vector<Vector2> points;
  for (float y = -40; y <= 500; y += 4) points.push_back({h.x, h.y + y});
  for (float t = 4; t <= 100; t += 4) points.push_back({h.x + t, h.y + 500 + t});
  f.Draw(points, false);
  EXPECT_TRUE(f.skribe->handTriggered);
  EXPECT_EQ(f.buttons->alpha, 0.5f);
  f.harness.RunFrames(30);  // the hand's animation plays while the finger rests
  platform::Input::PointerUp(points.back());
  f.harness.RunFrame();

  EXPECT_EQ(startsWithWeapon, 1);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->parent(), f.slot);
  EXPECT_EQ(weaponGo->parent(), f.slot);
  EXPECT_FALSE(weaponGo->activeSelf());
  const float travelled = 540 - 4 + 100 * std::sqrt(2.0f);  // the first 4 pixels are free
  EXPECT_NEAR(usedInk, travelled / 24, 0.05f);
  EXPECT_NEAR(f.ready->GetUsedInk(), usedInk, 1e-6f);
  EXPECT_TRUE(f.skribe->strokeGraphic->Points().empty());
  EXPECT_EQ(LevelManager::swordShapeHistory.size(), points.size());

  // The line keeps the bend and drops the straight run's samples; its length is the stroke's
  // in hand units (512 stroke-space units each), whatever pose the hand's animation is in.
  auto* line = weapon->FindChild("weapon")->GetComponent<platform::LineRenderer>();
  ASSERT_EQ(line->positionCount(), 3);
  float length = 0;
  for (int i = 1; i < line->positionCount(); ++i)
    length += Vector2::Distance(line->GetPosition(i - 1), line->GetPosition(i));
  EXPECT_NEAR(length, (540 + 100 * std::sqrt(2.0f)) / 512, 1e-3f);
  // The grip is at the hand: the first point is 40 pixels below it.
  EXPECT_NEAR(line->GetPosition(0).x, 0, 1e-4f);
  EXPECT_NEAR(line->GetPosition(0).y, -40.0f / 512, 1e-4f);

  auto* collider = weapon->FindChild("weapon")->GetComponent<platform::PolygonCollider2D>();
  ASSERT_EQ(collider->pathCount(), 1);
  EXPECT_GE(collider->GetPath(0).size(), 6u);
  EXPECT_GT(collider->shapeCount(), 0);

  // The weapon stays in the slot as the world runs.
  f.harness.RunFrames(5);
  EXPECT_EQ(weapon->parent(), f.slot);
}

}  // namespace
