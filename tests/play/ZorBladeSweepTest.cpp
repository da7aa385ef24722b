#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LevelObjectScene.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/ZorEnemy.h"
#include "play/ZorWeapon.h"

using namespace platform;
using namespace objects_test;

namespace {

// A blade from y = -1 to y = 1 along its root's local y axis.
json HeldBlade(const char* type = "ZorWeapon", const char* tag = "Weapon") {
  return Blade({{"type", type}}, true, tag,
               json::array({json::array({-0.1f, -1}), json::array({0.1f, -1}),
                            json::array({0.1f, 1}), json::array({-0.1f, 1})}));
}

PolygonCollider2D& Collider(GameObject* root) {
  return *root->FindChild("blade")->GetComponent<PolygonCollider2D>();
}

}  // namespace

TEST(ZorBladeSweepTest, ATipMovingMoreThanHalfAUnitInAStepGetsTheSweptBand) {
  struct Case {
    float move;
    int paths;
  };
  for (const Case c : {Case{0.6f, 2}, Case{0.5f, 1}, Case{0.0f, 1}}) {
    SCOPED_TRACE(c.move);
    World w;
    w.hand->transform().setLocalRotation(30);
    GameObject* weapon = w.Build(HeldBlade(), w.hand);
    w.Step();
    const Vector3 lastMax = weapon->transform().TransformPoint({0, 1, 0});
    const Vector3 lastMin = weapon->transform().TransformPoint({0, -1, 0});
    w.hand->transform().setPosition({c.move, 0, 0});
    w.Step();
    PolygonCollider2D& collider = Collider(weapon);
    ASSERT_EQ(collider.pathCount(), c.paths);
    if (c.paths == 2) {
      // The band runs new tip, old tip, old hilt, new hilt, new tip, in the root's frame.
      const Vector3 currMax = weapon->transform().TransformPoint({0, 1, 0});
      const Vector3 currMin = weapon->transform().TransformPoint({0, -1, 0});
      const std::vector<Vector3> expected = {currMax, lastMax, lastMin, currMin, currMax};
      const std::vector<Vector2> band = collider.GetPath(1);
      ASSERT_EQ(band.size(), 5u);
      for (size_t i = 0; i < band.size(); ++i) {
        const Vector3 world = weapon->transform().TransformPoint(band[i]);
        EXPECT_NEAR(world.x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(world.y, expected[i].y, 1e-4f) << i;
      }
      // The band lasts until the next step's test only.
      w.Step();
      EXPECT_EQ(collider.pathCount(), 1);
    }
  }
}

TEST(ZorBladeSweepTest, TheSweptBandStrikesWhatTheBladeJumpedOver) {
  World w;
  GameObject* weapon = w.Build(HeldBlade(), w.hand);
  // A wall the blade passes over between two steps without touching it at either pose.
  w.Build(Solid("Wall", 1.0f, 0.0f));
  w.hand->transform().setPosition({-1.0f, 0, 0});
  w.Step();
  w.hand->transform().setPosition({3.0f, 0, 0});
  w.Step();  // the band is added after this step…
  EXPECT_TRUE(weapon->GetComponent<Rigidbody2D>()->isKinematic());
  w.Step();  // …and touches the wall in the next one.
  EXPECT_FALSE(weapon->GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_EQ(w.sounds, std::vector<int>({8}));
}

TEST(ZorBladeSweepTest, AThrownWeaponDropsItsBandAndIsNoLongerSwept) {
  World w;
  GameObject* weapon = w.Build(HeldBlade(), w.hand);
  w.Step();
  w.hand->transform().setPosition({0.6f, 0, 0});
  w.Step();
  ASSERT_EQ(Collider(weapon).pathCount(), 2);

  Throw(0, 45, 7.5f, 15);
  auto* rb = weapon->GetComponent<Rigidbody2D>();
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_EQ(weapon->parent(), w.level);
  EXPECT_EQ(w.sounds, std::vector<int>({13}));
  // Released where it was.
  EXPECT_NEAR(weapon->transform().position().x, 0.6f, 1e-5f);
  // The impulse along 45 degrees, of size Power, moved a body of mass 1.
  EXPECT_NEAR(rb->velocity().x, 7.5f * std::cos(3.1415927f / 4), 1e-3f);
  EXPECT_NEAR(rb->velocity().y, 7.5f * std::sin(3.1415927f / 4), 1e-3f);

  w.Step();
  EXPECT_EQ(Collider(weapon).pathCount(), 1);
  // The spin is a force-mode torque one step after the throw, so it shows after the second.
  EXPECT_FLOAT_EQ(rb->angularVelocity(), 0.0f);
  w.Step();
  EXPECT_GT(rb->angularVelocity(), 0.0f);
  const float spun = rb->angularVelocity();
  w.Step(20);  // flying at 7.5 units per second: far more than half a unit per step
  EXPECT_EQ(Collider(weapon).pathCount(), 1);
  EXPECT_NEAR(rb->angularVelocity(), spun, std::abs(spun) * 0.1f);  // applied once only
}

TEST(ZorBladeSweepTest, AThrowMarkerReleasesEveryHeldWeaponWithItsId) {
  World w;
  GameObject* first = w.Build(HeldBlade(), w.hand);
  GameObject* second = w.Build(HeldBlade(), w.hand);
  GameObject* loose = w.Build(Blade({{"type", "ZorWeapon"}}, false, "Weapon"), w.level);
  GameObject* enemy = w.Build(HeldBlade("ZorEnemy", "Enemy"), w.hand);
  GameObject* otherEnemy = w.Build(HeldBlade("ZorEnemy", "Enemy"), w.hand);
  otherEnemy->GetComponent<ZorEnemy>()->Id = 2;
  GameObject* inactive = w.Build(HeldBlade(), w.hand);
  inactive->SetActive(false);
  w.Step();

  auto held = [](GameObject* g) { return g->GetComponent<Rigidbody2D>()->isKinematic(); };
  Throw(0, 45, 7.5f, 15);
  EXPECT_FALSE(held(first));
  EXPECT_FALSE(held(second));
  EXPECT_TRUE(held(enemy));
  EXPECT_TRUE(held(otherEnemy));
  EXPECT_TRUE(held(inactive));
  EXPECT_LT(loose->GetComponent<Rigidbody2D>()->velocity().magnitude(), 1e-4f);
  EXPECT_EQ(w.sounds, std::vector<int>({13, 13}));

  Throw(1, 135, 5, -10);
  EXPECT_FALSE(held(enemy));
  EXPECT_EQ(enemy->parent(), w.level);
  EXPECT_TRUE(held(otherEnemy));
  EXPECT_NEAR(enemy->GetComponent<Rigidbody2D>()->velocity().x, -5 * std::sqrt(0.5f), 1e-3f);
}
