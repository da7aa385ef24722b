#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/core/Debug.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "support/Harness.h"

using namespace platform;
using namespace physics_test;

namespace {

// A U: base 0 <= y <= 1, arms up to y = 3, the notch 1 < x < 2 open at the top.
const std::vector<Vector2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

}  // namespace

// Paths Box2D would abort on give no shapes: huge coordinates, an empty path, no paths at all
// with a band set as path 1 (what a blade's sweep does), each on a moving body stepped.
TEST(PolygonCollider2DTest, PathsBox2DCannotTakeGiveNoShapesAndNoAbort) {
  testing_support::Harness h;
  const std::vector<std::vector<Vector2>> paths = {
      {{0, 0}, {1e30f, 0}, {0, 1e30f}},
      {},
      {{-3e38f, -3e38f}, {3e38f, -3e38f}, {3e38f, 3e38f}, {-3e38f, 3e38f}, {-3e38f, -3e38f}},
  };
  for (size_t i = 0; i < paths.size(); ++i) {
    GameObject* go = h.scene().CreateGameObject("blade" + std::to_string(i));
    go->AddComponent<Rigidbody2D>();
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->setPathCount(2);
    poly->SetPath(1, paths[i]);
    h.RunFrames(3);
    EXPECT_EQ(poly->shapeCount(), 0) << i;
  }
}

TEST(PolygonCollider2DTest, ConcavePathCollidesAlongItsWholeOutline) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  // A held weapon shaped like a U, turned and moved by its parent.
  GameObject* root = h.scene().CreateGameObject("weapon_root");
  root->transform().SetPositionAndRotation({10, 5, 0}, 90);
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->setBodyType(RigidbodyType2D::Kinematic);
  rb->setUseFullKinematicContacts(true);
  GameObject* line = h.scene().CreateGameObject("weapon", root);
  auto* poly = line->AddComponent<PolygonCollider2D>();
  poly->SetPath(0, kU);
  EXPECT_GE(poly->shapeCount(), 3);

  struct Probe {
    const char* name;
    Vector2 local;
    bool touched;
  };
  const std::vector<Probe> probes = {
      {"left arm tip", {0.5f, 2.8f}, true}, {"right arm tip", {2.5f, 2.8f}, true},
      {"base", {1.5f, 0.5f}, true},         {"deep in the notch", {1.5f, 2.0f}, false},
      {"notch mouth", {1.5f, 2.9f}, false}, {"outside", {4.0f, 1.0f}, false},
  };
  std::vector<GameObject*> objs;
  for (const auto& p : probes) {
    const Vector3 w = line->transform().TransformPoint({p.local.x, p.local.y, 0});
    objs.push_back(MakeBox(h.scene(), p.name, {w.x, w.y}, Kind::Static, true, {0.1f, 0.1f}));
  }
  Steps(2);
  for (size_t i = 0; i < probes.size(); ++i) {
    SCOPED_TRACE(probes[i].name);
    EXPECT_EQ(Rec(objs[i]).triggers, probes[i].touched ? 1 : 0);
    const Vector3 w = line->transform().TransformPoint({probes[i].local.x, probes[i].local.y, 0});
    EXPECT_EQ(poly->OverlapPoint({w.x, w.y}), probes[i].touched);
  }
}

TEST(PolygonCollider2DTest, ABallDroppedIntoTheNotchRestsOnItsFloor) {
  testing_support::Harness h;
  GameObject* cup = h.scene().CreateGameObject("Cup");
  cup->AddComponent<PolygonCollider2D>()->SetPath(0, kU);
  GameObject* ball = h.scene().CreateGameObject("Ball");
  ball->transform().setPosition({1.5f, 2.5f, 0});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->setRadius(0.25f);
  h.RunSeconds(2);
  // Resting inside the notch, not on the hull of the U.
  EXPECT_NEAR(ball->transform().position().y, 1.25f, 0.03f);
  EXPECT_NEAR(ball->transform().position().x, 1.5f, 0.03f);
}

TEST(PolygonCollider2DTest, AddingAndRemovingASecondPathBetweenSteps) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  GameObject* weapon = MakeBox(h.scene(), "Weapon", {0, 0}, Kind::KinematicFull);
  weapon->GetComponent<BoxCollider2D>()->setEnabled(false);
  auto* poly = weapon->AddComponent<PolygonCollider2D>();
  poly->setPathCount(1);
  poly->SetPath(0, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
  // One target on the blade all along, one only the swept band reaches.
  GameObject* onBlade = MakeBox(h.scene(), "OnBlade", {0, 0}, Kind::Static, true, {0.2f, 0.2f});
  GameObject* inBand = MakeBox(h.scene(), "InBand", {3, 0}, Kind::Static, true, {0.2f, 0.2f});
  Steps(1);
  EXPECT_EQ(poly->shapeCount(), 1);
  EXPECT_EQ(Rec(inBand).triggers, 0);

  const std::vector<Vector2> band = {{0.5f, -0.5f}, {3.5f, -0.5f}, {3.5f, 0.5f}, {0.5f, 0.5f}};
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    poly->setEnabled(false);
    poly->setPathCount(2);
    poly->SetPath(1, band);
    poly->setEnabled(true);
    EXPECT_EQ(poly->pathCount(), 2);
    EXPECT_EQ(poly->shapeCount(), 2);
    Steps(1);
    EXPECT_EQ(Rec(inBand).triggers, round);
    poly->setPathCount(2);  // the count it has: nothing changes
    EXPECT_EQ(poly->shapeCount(), 2);
    poly->setPathCount(1);
    EXPECT_EQ(poly->shapeCount(), 1);
    EXPECT_EQ(poly->GetPath(1).size(), 0u);
    Steps(1);
  }
  // The blade's own contact went on through every rebuild: reported once.
  EXPECT_EQ(Rec(onBlade).triggers, 1);
}

TEST(PolygonCollider2DTest, BadPathsGiveNoShapesAndALogLineNeverAnAbort) {
  testing_support::Harness h;
  std::vector<std::string> lines;
  Debug::SetListener([&](Debug::Level, std::string_view line) { lines.emplace_back(line); });
  Debug::SetLevel(Debug::Level::Silent);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GameObject* g = h.scene().CreateGameObject("Bad");
  auto* poly = g->AddComponent<PolygonCollider2D>();
  poly->SetPath(0, {{0, 0}, {1, 1}});
  poly->SetPath(1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  poly->SetPath(2, {{nan, 0}, {1, nan}, {0, 0}, {0, 0}});
  poly->SetPath(3, {{0, 0}, {0.001f, 0}, {0, 0.001f}});  // smaller than the simulation takes
  EXPECT_EQ(poly->pathCount(), 4);
  EXPECT_EQ(poly->shapeCount(), 0);
  int noShapes = 0, skipped = 0;
  for (auto& l : lines) {
    noShapes += l.find("gives no shapes") != std::string::npos;
    skipped += l.find("too small or thin") != std::string::npos;
  }
  EXPECT_EQ(noShapes, 3);
  EXPECT_EQ(skipped, 1);
  // A box squashed to nothing.
  GameObject* flat = MakeBox(h.scene(), "Flat", {0, 0}, Kind::Dynamic);
  flat->transform().setLocalScale({1, 0, 1});
  h.RunFrames(3);
  EXPECT_EQ(flat->GetComponent<Collider2D>()->shapeCount(), 0);

  // Random outlines of every size, on a spinning, moving body.
  GameObject* body = MakeBox(h.scene(), "Body", {0, 0}, Kind::Dynamic);
  auto* many = body->AddComponent<PolygonCollider2D>();
  std::mt19937 rng(7);
  for (int i = 0; i < 200; ++i) {
    std::uniform_int_distribution<int> count(0, 40);
    std::uniform_real_distribution<float> coord(-1, 1);
    const float scale = std::pow(10.0f, std::uniform_real_distribution<float>(-4, 1)(rng));
    std::vector<Vector2> path(static_cast<size_t>(count(rng)));
    for (auto& p : path) p = {coord(rng) * scale, coord(rng) * scale};
    many->SetPath(i % 3, path);
    body->transform().setLocalScale({scale, 1, 1});
    h.RunFrame();
  }
  Debug::SetListener(nullptr);
  SUCCEED();
}

// A weapon's copies (the inactive template, the live weapon made from it) take over the pieces
// their original worked out: they must stand for the paths the copy has, whether the original
// was split, changed after its split, or never split at all, and a copy's own later path wins.
TEST(PolygonCollider2DTest, CopiesCollideAsTheirPathsWhateverTheOriginalWorkedOut) {
  const std::vector<Vector2> square = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  const std::vector<Vector2> triangle = {{0, 0}, {3, 0}, {0, 3}};
  // Inside the U's base (and the triangle), in its notch just above the floor (inside the
  // triangle), in its right arm (beyond the triangle's long side).
  const Vector2 base{1.5f, 0.5f}, notch{1.5f, 1.2f}, arm{2.5f, 2.5f};
  struct Case {
    const char* name;
    bool originalActive;             // split before the copies are made
    std::vector<Vector2> changedTo;  // set on the original after that, when not empty
    std::vector<Vector2> copyPath;   // set on the live copy, when not empty
    bool base, notch, arm;           // where the live copy must be solid
  };
  const Case cases[] = {
      {"split original", true, {}, {}, true, false, true},
      {"changed after its split", true, square, {}, true, true, true},
      {"never split", false, {}, {}, true, false, true},
      {"copy given its own path", true, {}, triangle, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::Harness h;
    GameObject* root = h.scene().CreateGameObject("weapon_root");
    root->SetActive(c.originalActive);
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    GameObject* line = h.scene().CreateGameObject("weapon", root);
    line->AddComponent<PolygonCollider2D>()->SetPath(0, kU);
    if (c.originalActive) {
      ASSERT_GE(line->GetComponent<PolygonCollider2D>()->shapeCount(), 3);
      if (!c.changedTo.empty()) {
        root->SetActive(false);
        line->GetComponent<PolygonCollider2D>()->SetPath(0, c.changedTo);
      }
    }
    GameObject* holder = h.scene().CreateGameObject("holder");
    holder->SetActive(false);
    GameObject* weaponTemplate = h.scene().Instantiate(*root, holder);
    weaponTemplate->SetActive(false);
    weaponTemplate->SetParent(nullptr, false);
    root->SetActive(false);
    GameObject* live = h.scene().Instantiate(*weaponTemplate);
    live->transform().setPosition({20, 0, 0});
    auto* poly = live->FindChild("weapon")->GetComponent<PolygonCollider2D>();
    if (!c.copyPath.empty()) poly->SetPath(0, c.copyPath);
    live->SetActive(true);
    const Vector2 at{20, 0};
    EXPECT_EQ(poly->OverlapPoint(at + base), c.base);
    EXPECT_EQ(poly->OverlapPoint(at + notch), c.notch);
    EXPECT_EQ(poly->OverlapPoint(at + arm), c.arm);
  }
}
