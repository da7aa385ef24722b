/*
 * Follows colliders and bodies through their lives: added, enabled, switched off, reparented,
 * destroyed, built from data and copied. The tests watch which Rigidbody2D a collider is attached
 * to, how many shapes it has and how many bodies the world holds, and use point queries to see
 * where the shapes really are. A collider without an active body gets a static body of its own,
 * which is why the body count often stays the same while the attachment changes. Frames are run
 * only where destruction has to be carried out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsScene.h"
#include "platform/assets/PrefabBuilder.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "support/Harness.h"

using namespace platform;
using namespace physics_test;

TEST(PhysicsLifecycleTest, ShapesMoveWithBodiesAddedRemovedEnabledAndDisabled) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  GameObject* g = h.scene().CreateGameObject("Thing");
  auto* box = g->AddComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(World().bodyCount(), 1);  // its own static body

  // The collider's shape moves to the new body and its own static body goes away, so the count
  // stays at 1 instead of rising to 2.
  auto* rb = g->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(World().bodyCount(), 1);
  EXPECT_EQ(rb->attachedColliders().size(), 1u);

  // Disabling the body does not disable the collider: it falls back to a static body and keeps its
  // one shape.
  rb->setEnabled(false);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(box->shapeCount(), 1);
  rb->setEnabled(true);
  EXPECT_EQ(box->attachedRigidbody(), rb);

  box->setEnabled(false);
  EXPECT_EQ(box->shapeCount(), 0);
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
  box->setEnabled(true);
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));

  // Deactivating the object takes its body out of the world at once, without a frame in between.
  g->SetActive(false);
  EXPECT_EQ(World().bodyCount(), 0);
  g->SetActive(true);
  EXPECT_EQ(World().bodyCount(), 1);

  // Removing the body at the end of the frame leaves the collider static.
  h.scene().Destroy(rb);
  h.RunFrame();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
  h.scene().Destroy(g);
  h.RunFrames(3);
  EXPECT_EQ(World().bodyCount(), 0);
}

TEST(PhysicsLifecycleTest, ReparentedCollidersJoinTheirNewBody) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  GameObject* a = MakeBox(h.scene(), "A", {0, 0}, Kind::Dynamic);
  GameObject* b = MakeBox(h.scene(), "B", {5, 0}, Kind::Kinematic);
  GameObject* part = h.scene().CreateGameObject("Part", a);
  part->transform().setLocalPosition({0, 2, 0});
  auto* circle = part->AddComponent<CircleCollider2D>();
  EXPECT_EQ(circle->attachedRigidbody(), a->GetComponent<Rigidbody2D>());

  // With true the part keeps its world position (0, 2), which makes its local position under B
  // (-5, 2).
  part->transform().SetParent(&b->transform(), true);
  EXPECT_EQ(circle->attachedRigidbody(), b->GetComponent<Rigidbody2D>());
  // A's box ends at y = 0.5, so only the circle can answer at this point.
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 2}));
  EXPECT_EQ(part->transform().position().x, 0);
  // Moving the new body carries the part along.
  b->transform().setPosition({6, 0, 0});
  // B moved from x = 5 to 6, so the part went from x = 0 to 1. No step has run: the query must see
  // the new pose at once.
  EXPECT_TRUE(Physics2D::OverlapPoint({1, 2}));
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 2}));
  // A child moved inside its body moves its shape too.
  part->transform().setLocalPosition({-5, -1, 0});
  // B at (6, 0) plus the local (-5, -1) gives (1, -1).
  EXPECT_TRUE(Physics2D::OverlapPoint({1, -1}));

  h.scene().Destroy(b);
  h.RunFrames(2);
  // The part was B's child and went with it, so only A's body is left.
  EXPECT_EQ(World().bodyCount(), 1);
  EXPECT_FALSE(Physics2D::OverlapPoint({1, -1}));
}

TEST(PhysicsLifecycleTest, ComponentsAreAuthoredInDataAndCopied) {
  testing_support::Harness h;
  const auto prefab = nlohmann::json::parse(R"({
    "name": "weapon_root",
    "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic",
                    "useFullKinematicContacts": true, "mass": 2, "gravityScale": 0.5,
                    "drag": 0.1, "angularDrag": 0.2}],
    "children": [{
      "name": "weapon",
      "components": [
        {"type": "PolygonCollider2D", "offset": [1, 0],
         "paths": [[[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], [[5, 5], [6, 5]]]},
        {"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true, "offset": [0, -3]},
        {"type": "BoxCollider2D", "size": [0.5, 0.5], "friction": 0, "bounciness": 0.5}
      ]
    }]
  })");
  GameObject* root =
      h.scene().Attach(PrefabBuilder::Build(prefab, "test.prefab", nullptr), nullptr);
  // The list is built before the loop starts, so the copy is made from the root before any check,
  // and both must show the same authored values.
  for (GameObject* g : {root, h.scene().Instantiate(*root)}) {
    auto* rb = g->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(rb->useFullKinematicContacts());
    EXPECT_EQ(rb->mass(), 2);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_EQ(rb->angularDrag(), 0.2f);
    GameObject* line = g->FindChild("weapon");
    auto* poly = line->GetComponent<PolygonCollider2D>();
    // The two-point path still counts as a path although it gives no shapes.
    EXPECT_EQ(poly->pathCount(), 2);
    EXPECT_GE(poly->shapeCount(), 2);  // the L, and nothing from the two-point path
    EXPECT_EQ(poly->attachedRigidbody(), rb);
    EXPECT_EQ(poly->offset().x, 1);
    auto* circle = line->GetComponent<CircleCollider2D>();
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->radius(), 0.25f);
    EXPECT_EQ(line->GetComponent<BoxCollider2D>()->bounciness(), 0.5f);
  }
  // Taking off the offset of 1 gives (1.5, 0.5), inside the base of the L; the point below becomes
  // (1.5, 1.5), in its open corner. The circle and the small box reach neither.
  EXPECT_TRUE(Physics2D::OverlapPoint({2.5f, 0.5f}));   // the L moved by its offset
  EXPECT_FALSE(Physics2D::OverlapPoint({2.5f, 1.5f}));  // its notch
}
