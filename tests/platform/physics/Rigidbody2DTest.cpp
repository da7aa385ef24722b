#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PhysicsScene.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Harness.h"

using namespace platform;
using namespace physics_test;

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

}  // namespace

TEST(Rigidbody2DTest, ImpulseAndForceModeTorqueMagnitudes) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  GameObject* g = MakeBox(h.scene(), "Blade", {0, 0}, Kind::Dynamic, false, {2, 0.5f});
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->setMass(2);
  rb->setAngularDrag(0);
  // A uniform 2 x 0.5 plate of 2 kg: I = m (w² + h²) / 12.
  const float inertia = 2.0f * (4.0f + 0.25f) / 12.0f;
  EXPECT_NEAR(rb->inertia(), inertia, 1e-5);

  // An impulse changes the velocity at once by J / m.
  rb->AddForce({3, -1}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-6);
  EXPECT_NEAR(rb->velocity().y, -0.5f, 1e-6);

  // A force-mode torque acts over one step: Δω = τ · dt / I, and only once.
  rb->AddTorque(15, ForceMode2D::Force);
  EXPECT_EQ(rb->angularVelocity(), 0);
  Steps(1);
  const float expected = 15.0f * 0.02f / inertia * kRadToDeg;
  EXPECT_NEAR(rb->angularVelocity(), expected, 1e-3f * expected);
  Steps(3);
  EXPECT_NEAR(rb->angularVelocity(), expected, 1e-3f * expected);
  EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-5);

  // A force-mode force: Δv = F · dt / m.
  rb->AddForce({10, 0});
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 1.5f + 10 * 0.02f / 2, 1e-5);

  // Kinematic and static bodies ignore both.
  rb->setIsKinematic(true);
  rb->setVelocity({0, 0});
  rb->setAngularVelocity(0);
  rb->AddForce({5, 5}, ForceMode2D::Impulse);
  rb->AddTorque(5);
  Steps(1);
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_EQ(rb->angularVelocity(), 0);
}

TEST(Rigidbody2DTest, MassIsAuthoredAndSurvivesShapeAndTypeChanges) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  GameObject* g = MakeBox(h.scene(), "Box", {0, 0}, Kind::Kinematic, false, {1, 1});
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->setMass(0.55f);
  rb->setIsKinematic(false);
  g->GetComponent<BoxCollider2D>()->setSize({4, 4});
  rb->AddForce({1.1f, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5);
  EXPECT_NEAR(rb->inertia(), 0.55f * 32 / 12, 1e-5);
}

TEST(Rigidbody2DTest, KinematicFollowsItsTransformAndDynamicWritesBack) {
  testing_support::Harness h;
  GameObject* hand = MakeBox(h.scene(), "Hand", {0, 0}, Kind::Kinematic);
  GameObject* rock = MakeBox(h.scene(), "Rock", {5, 10}, Kind::Dynamic);
  auto* handBody = hand->GetComponent<Rigidbody2D>();
  hand->transform().SetPositionAndRotation({1, 2, 0}, 30);
  Steps(1);
  EXPECT_NEAR(handBody->position().x, 1, 1e-6);
  EXPECT_NEAR(handBody->position().y, 2, 1e-6);
  EXPECT_NEAR(handBody->rotation(), 30, 1e-4);
  EXPECT_EQ(hand->transform().position().x, 1);  // nothing is written back

  // One second of free fall moves the transform down by about g t² / 2.
  h.RunSeconds(1.0);
  const float y = rock->transform().position().y;
  EXPECT_LT(y, 10 - 0.5f * 9.81f * 0.9f);
  EXPECT_GT(y, 10 - 0.5f * 9.81f * 1.1f);
  EXPECT_FLOAT_EQ(rock->GetComponent<Rigidbody2D>()->position().y, y);
}

TEST(Rigidbody2DTest, ReparentingKeepsTheWorldPose) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  GameObject* level = h.scene().CreateGameObject("Level");
  level->transform().SetPositionAndRotation({3, -2, 0}, 45);
  level->transform().setLocalScale({2, 2, 1});
  GameObject* slot = h.scene().CreateGameObject("Slot");
  slot->transform().setPosition({1, 1, 0});
  GameObject* weapon = MakeBox(h.scene(), "Weapon", {0, 0}, Kind::Kinematic);
  weapon->transform().SetParent(&slot->transform(), false);
  Steps(1);
  auto* rb = weapon->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->position().x, 1, 1e-6);

  // The throw: dynamic, moved under the level content keeping its world pose, pushed.
  rb->setIsKinematic(false);
  weapon->transform().SetParent(&level->transform(), true);
  rb->AddForce({1, 0}, ForceMode2D::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 1 + 0.02f, 1e-4);
  EXPECT_NEAR(rb->position().y, 1, 1e-4);
  EXPECT_NEAR(weapon->transform().position().x, 1 + 0.02f, 1e-4);
  EXPECT_NEAR(weapon->transform().position().y, 1, 1e-4);
  // Scaled by its new parent, the shape grew: the box is now 2 x 2 in the world.
  EXPECT_TRUE(Physics2D::OverlapPoint({1.9f, 1.9f}));
}

TEST(Rigidbody2DTest, SleepingBodiesWakeWhenTheirSupportMovesOrGoes) {
  testing_support::Harness h;
  GameObject* floor = MakeBox(h.scene(), "Floor", {0, -0.5f}, Kind::Static, false, {4, 1});
  GameObject* crate = MakeBox(h.scene(), "Crate", {0, 0.5f}, Kind::Dynamic);
  auto* rb = crate->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(h.RunUntil([&] { return !rb->IsAwake(); }, 600));
  // A static collider moved by its transform lifts what sleeps on it.
  floor->transform().setPosition({0, 0, 0});
  h.RunSeconds(0.5);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f);
  ASSERT_TRUE(h.RunUntil([&] { return !rb->IsAwake(); }, 600));
  // Taking the floor away lets it fall.
  floor->GetComponent<Collider2D>()->setEnabled(false);
  h.RunSeconds(0.5);
  EXPECT_LT(crate->transform().position().y, 0.0f);
}
