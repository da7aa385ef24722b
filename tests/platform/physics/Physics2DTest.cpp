/*
 * Checks what the static Physics2D calls answer: raycasts, closest points, point overlaps, gravity
 * and the layer collision matrix. A test creates its Harness first, since the scene comes from it,
 * then places colliders and compares the answers with positions worked out by hand. The ray and
 * closest-point tests run no physics step at all, so a collider has to be visible to queries as
 * soon as it is set up. Layer names, gravity, the trigger flag and the log listener are reached
 * through static calls, not through the scene object. Steps or frames run only where contact
 * counts or falling matter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/core/Debug.h"
#include "platform/core/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "support/Harness.h"

using namespace platform;
using namespace physics_test;

TEST(Physics2DTest, DownwardRayHitsTheNearestColliderOnTheMaskedLayers) {
  testing_support::Harness h;
  // A layer's number is its position in this array: Player is 8, Floor 9, Ground 10 and Wall 11.
  Layers::Load(nlohmann::json::array(
      {"Default", "", "", "", "", "", "", "", "Player", "Floor", "Ground", "Wall"}));
  const int player = Layers::NameToLayer("Player");
  const int floor = Layers::NameToLayer("Floor");
  const int ground = Layers::NameToLayer("Ground");
  // From the top: the character's own body, a platform trigger, the floor, the ground.
  MakeBox(h.scene(), "Body", {0, 0}, Kind::Kinematic, false, {1, 1}, player);
  MakeBox(h.scene(), "Trigger", {0, -2}, Kind::Static, true, {4, 0.5f}, floor);
  MakeBox(h.scene(), "Floor", {0, -4}, Kind::Static, false, {4, 1}, floor);
  MakeBox(h.scene(), "Ground", {0, -8}, Kind::Static, false, {4, 1}, ground);
  // Player is left out of the mask, so a ray may start inside the character's body and still reach
  // what lies below it.
  const uint32_t mask = Layers::GetMask({"Floor", "Ground", "Wall"});
  const Vector2 down{0, -1};

  struct Case {
    const char* name;
    Vector2 origin;
    uint32_t mask;
    bool hitTriggers;
    // The limit given to the ray, not an expected result; the expected distance is worked out from
    // y.
    float distance;
    const char* hit;
    float y;
  };
  // The expected heights are the boxes' top faces, centre plus half the height: the trigger's is
  // -2 + 0.25 = -1.75, the floor's -4 + 0.5 = -3.5 and the ground's -8 + 0.5 = -7.5. So a ray of
  // length 3 from y = 0 ends 0.5 above the floor, and x = 5 passes beside boxes that reach only to
  // x = 2. A ray that starts inside a collider hits it at its own origin, at distance 0.
  const std::vector<Case> cases = {
      {"starts inside the body: masked out",
       {0, 0},
       mask,
       false,
       Physics2D::Infinity,
       "Floor",
       -3.5f},
      {"triggers count when asked", {0, 0}, mask, true, Physics2D::Infinity, "Trigger", -1.75f},
      {"only the ground",
       {0, 0},
       Layers::GetMask({"Ground"}),
       true,
       Physics2D::Infinity,
       "Ground",
       -7.5f},
      {"every layer: starts inside the body",
       {0, 0},
       Physics2D::AllLayers,
       true,
       Physics2D::Infinity,
       "Body",
       0},
      {"too short", {0, 0}, mask, false, 3.0f, "", 0},
      {"beside everything", {5, 0}, mask, true, Physics2D::Infinity, "", 0},
      {"starts inside the floor", {0, -4}, mask, false, Physics2D::Infinity, "Floor", -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Physics2D::queriesHitTriggers = c.hitTriggers;
    const RaycastHit2D hit = Physics2D::Raycast(c.origin, down, c.distance, c.mask);
    if (std::string(c.hit).empty()) {
      EXPECT_FALSE(hit);
      continue;
    }
    // Ends the test on a miss, before the lines below read hit.collider.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit.point.y, c.y, 1e-4);
    // The ray points straight down with length 1, so the distance is just the drop in y: from 0 to
    // -3.5 it is 3.5.
    EXPECT_NEAR(hit.distance, c.origin.y - c.y, 1e-4);
  }
  // The flag is static and the last case left it false.
  Physics2D::queriesHitTriggers = true;
  // The trigger shares the Floor layer and triggers count again, so from y = -1 the first face met
  // is the trigger's top at -1.75. Its normal points up, as the floor's would.
  const RaycastHit2D floorHit =
      Physics2D::Raycast({1, -1}, down, Physics2D::Infinity, Layers::GetMask({"Floor"}) & ~0u);
  ASSERT_TRUE(floorHit);
  EXPECT_NEAR(floorHit.normal.y, 1, 1e-5);
  // A ray without a direction hits nothing, even though it starts inside the body.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST(Physics2DTest, ClosestPointFollowsTheRealOutline) {
  testing_support::Harness h;
  GameObject* box = MakeBox(h.scene(), "Box", {0, 0}, Kind::Static, false, {2, 2});
  // A quarter turn maps this square onto itself, so the expected points are those of an unturned
  // box with sides at -1 and 1.
  box->transform().setRotation(90);
  const Collider2D& c = *box->GetComponent<Collider2D>();
  struct Case {
    Vector2 from, expected;
  };
  for (const Case& k : std::vector<Case>{{{3, 0}, {1, 0}},
                                         {{3, 3}, {1, 1}},
                                         {{0.2f, 0.3f}, {0.2f, 0.3f}},  // inside
                                         {{0, -5}, {0, -1}}}) {
    const Vector2 p = Physics2D::ClosestPoint(k.from, c);
    EXPECT_NEAR(p.x, k.expected.x, 1e-4);
    EXPECT_NEAR(p.y, k.expected.y, 1e-4);
  }
  // A point in the notch of a U is outside it: the nearest point is on the notch's floor.
  GameObject* cup = h.scene().CreateGameObject("Cup");
  cup->transform().setPosition({10, 0, 0});
  auto* u = cup->AddComponent<PolygonCollider2D>();
  u->SetPath(0, {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  // In the cup's own space this is (1.5, 1.2): 0.2 above the notch's floor but 0.5 from either
  // arm, so the floor wins. Were the U treated as its convex hull, the point would count as inside
  // and come back unchanged.
  const Vector2 p = u->ClosestPoint({11.5f, 1.2f});
  EXPECT_NEAR(p.x, 11.5f, 1e-4);
  EXPECT_NEAR(p.y, 1.0f, 1e-4);
  // The circle's rim, and a disabled collider gives the point back.
  GameObject* ball = h.scene().CreateGameObject("Ball");
  ball->transform().setPosition({0, 10, 0});
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->setRadius(1);
  // The centre is at y = 10 and the radius is 1, so the rim nearest to a point straight above is
  // at 11.
  EXPECT_NEAR(circle->ClosestPoint({0, 20}).y, 11, 1e-4);
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f})->gameObject().name(), "Box");
  circle->setEnabled(false);
  EXPECT_EQ(circle->ClosestPoint({0, 20}).y, 20);
}

TEST(Physics2DTest, SettingsGiveGravityAndTheCollisionMatrix) {
  testing_support::Harness h;
  // The shipped settings.
  EXPECT_NEAR(Physics2D::gravity().y, -9.81f, 1e-6);
  Layers::Load(nlohmann::json::array(
      {"Default", "", "", "", "", "", "", "", "Weapon", "Enemy", "EnemyIgnore", "UI"}));
  std::vector<std::string> errors;
  Debug::SetListener([&](Debug::Level level, std::string_view line) {
    if (level == Debug::Level::Error) errors.emplace_back(line);
  });
  World().LoadSettings(nlohmann::json::parse(R"({
    "gravity": [1, -5],
    "collision_matrix": {"ignore": [["EnemyIgnore", "Enemy"], ["UI", "*"], ["Nope", "Enemy"]]}
  })"));
  // The listener holds a reference to the local errors vector, so it is taken off once loading is
  // done.
  Debug::SetListener(nullptr);
  EXPECT_EQ(Physics2D::gravity().x, 1);
  EXPECT_EQ(Physics2D::gravity().y, -5);
  const int weapon = 8, enemy = 9, ignoreLayer = 10, ui = 11;
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ignoreLayer, enemy));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(enemy, ignoreLayer));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(weapon, enemy));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ignoreLayer, weapon));
  // The "*" entry pairs UI with every layer number, including itself and those that have no name.
  for (int l = 0; l < 32; ++l) EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ui, l));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(enemy) & (1u << ignoreLayer), 0u);
  // Only the unknown name is reported, and the valid pairs in the same list still take effect, as
  // checked above.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nope"), std::string::npos);

  // A layer changed at run time (a weapon knocked off a shield) stops touching at once.
  Physics2D::setGravity({0, 0});
  GameObject* blade =
      MakeBox(h.scene(), "Blade", {0, 0}, Kind::KinematicFull, false, {1, 1}, weapon);
  GameObject* foe = MakeBox(h.scene(), "Foe", {3, 0}, Kind::Dynamic, false, {1, 1}, enemy);
  // The layer changes while the boxes are still 3 apart; the move below then makes them overlap by
  // 0.5 with the pair already ignored.
  blade->setLayer(ignoreLayer);
  foe->transform().setPosition({0.5f, 0, 0});
  Steps(3);
  EXPECT_EQ(Rec(foe).collisions, 0);
  // Nothing has pushed the foe away in the meantime, so the overlap is still there and must now be
  // reported as a new contact.
  blade->setLayer(weapon);
  Steps(2);
  EXPECT_EQ(Rec(foe).collisions, 1);
}

TEST(Physics2DTest, DegenerateQueriesAndPosesAreHarmless) {
  testing_support::Harness h;
  MakeBox(h.scene(), "Box", {0, 0}, Kind::Static);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 1e-30f));
  EXPECT_FALSE(Physics2D::Raycast({1e30f, 5}, {0, -1}));
  EXPECT_FALSE(Physics2D::Raycast({nan, 5}, {0, -1}));
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {nan, -1}));
  EXPECT_FALSE(Physics2D::OverlapPoint({nan, 0}));
  // The control for the misses above: the same origin and direction with sound numbers reach the
  // box's top at y = 0.5, 4.5 below.
  EXPECT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}, 10));
  // A collider on "Ignore Raycast" is skipped unless a mask names its layer.
  MakeBox(h.scene(), "Hidden", {0, 3}, Kind::Static, false, {1, 1}, 2);
  // Hidden spans y = 2.5 to 3.5, right between the origin and Box, so getting Box proves that it
  // was skipped.
  EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}).collider->gameObject().name(), "Box");
  EXPECT_EQ(
      Physics2D::Raycast({0, 5}, {0, -1}, 10, Physics2D::AllLayers).collider->gameObject().name(),
      "Hidden");
  // A falling body under a parent squashed to nothing: its pose cannot be written back
  // faithfully, and nothing breaks.
  GameObject* squashed = h.scene().CreateGameObject("Squashed");
  squashed->transform().setLocalScale({0, 0, 1});
  GameObject* child = MakeBox(h.scene(), "Child", {0, 3}, Kind::Dynamic);
  child->transform().SetParent(&squashed->transform(), false);
  h.RunSeconds(0.5);
  // Reaching this line is the whole check; no pose is compared.
  SUCCEED();
}
