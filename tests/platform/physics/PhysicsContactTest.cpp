/*
 * Checks which pairs of colliders send contact messages, how often, in what order, and what the
 * messages carry. Objects built by MakeBox carry a Recorder, and the tests move or overlap them,
 * advance the world and then read the recorded counts and hits. Steps drives the world alone,
 * while the tests that depend on frames, deferred destruction or coroutines run through the
 * Harness. Gravity is switched off wherever a dynamic body must not drift out of place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "support/Harness.h"

using namespace platform;
using namespace physics_test;

namespace {

struct ContactCase {
  const char* name;
  Kind a;
  bool aTrigger;
  Kind b;
  bool bTrigger;
  // Turns off collisions between layers 8 and 9, on which the two boxes are placed.
  bool layersIgnored;
  int collisions;  // expected on each side
  int triggers;
};

}  // namespace

TEST(PhysicsContactTest, WhichPairsReportWhatAndHowOften) {
  const Kind S = Kind::Static, D = Kind::Dynamic, K = Kind::Kinematic, F = Kind::KinematicFull;
  // The rows follow one pattern: a pair reports only if at least one side is Dynamic or
  // KinematicFull and the layers are not ignored. If either side is a trigger the report is a
  // trigger message, otherwise a collision. Plain kinematic against static therefore gives 0 and
  // 0, while full kinematic against static gives one collision.
  const std::vector<ContactCase> cases = {
      {"dynamic, static", D, false, S, false, false, 1, 0},
      {"dynamic, static trigger", D, false, S, true, false, 0, 1},
      {"dynamic trigger, static", D, true, S, false, false, 0, 1},
      {"dynamic, dynamic", D, false, D, false, false, 1, 0},
      {"dynamic trigger, dynamic trigger", D, true, D, true, false, 0, 1},
      {"dynamic, kinematic", D, false, K, false, false, 1, 0},
      {"kinematic, static", K, false, S, false, false, 0, 0},
      {"kinematic, static trigger", K, false, S, true, false, 0, 0},
      {"kinematic, kinematic", K, false, K, false, false, 0, 0},
      {"static, static trigger", S, false, S, true, false, 0, 0},
      {"full kinematic, static", F, false, S, false, false, 1, 0},
      {"full kinematic, static trigger", F, false, S, true, false, 0, 1},
      {"full kinematic trigger, static", F, true, S, false, false, 0, 1},
      {"full kinematic, kinematic", F, false, K, false, false, 1, 0},
      {"full kinematic, full kinematic trigger", F, false, F, true, false, 0, 1},
      {"full kinematic, dynamic", F, false, D, false, false, 1, 0},
      {"dynamic, static, layers ignored", D, false, S, false, true, 0, 0},
      {"dynamic, static trigger, layers ignored", D, false, S, true, true, 0, 0},
      {"full kinematic, static trigger, layers ignored", F, false, S, true, true, 0, 0},
      {"full kinematic, kinematic, layers ignored", F, false, K, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each row gives it its own scene, so no boxes from the row before can touch
    // these.
    testing_support::Harness h;
    Physics2D::setGravity({0, 0});
    // Set for every row, to false as well as true, so a row does not depend on what an earlier one
    // left in the matrix.
    Physics2D::IgnoreLayerCollision(8, 9, c.layersIgnored);
    GameObject* a = MakeBox(h.scene(), "A", {0, 0}, c.a, c.aTrigger, {1, 1}, 8);
    // Boxes 1 wide with centres 0.6 apart overlap by 0.4 from the start.
    GameObject* b = MakeBox(h.scene(), "B", {0.6f, 0}, c.b, c.bTrigger, {1, 1}, 9);
    // More steps than a first contact needs, so a message wrongly repeated on each step would show
    // up in the counts.
    Steps(5);
    for (GameObject* g : {a, b}) {
      SCOPED_TRACE(g->name());
      EXPECT_EQ(Rec(g).collisions, c.collisions);
      EXPECT_EQ(Rec(g).triggers, c.triggers);
    }
  }
}

TEST(PhysicsContactTest, TouchingAgainAfterLeavingIsANewStart) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  // A held weapon moved by its transform sweeps through a static trigger twice.
  GameObject* weapon = MakeBox(h.scene(), "Weapon", {0, 0}, Kind::KinematicFull);
  GameObject* target = MakeBox(h.scene(), "Target", {0.8f, 0}, Kind::Static, true);
  // The ball and the target lie on opposite sides of the weapon, 0.6 apart edge to edge, so each
  // one can only be triggered by the weapon.
  GameObject* ball = MakeBox(h.scene(), "Ball", {-0.8f, 0}, Kind::Dynamic, true);
  Steps(3);
  EXPECT_EQ(Rec(target).triggers, 1);
  EXPECT_EQ(Rec(ball).triggers, 1);
  weapon->transform().setPosition({0, 5, 0});
  // This step sees the weapon away from both. Without it the two moves would cancel out before the
  // next step, and there would be no second start to report.
  Steps(1);
  weapon->transform().setPosition({0, 0, 0});
  Steps(2);
  EXPECT_EQ(Rec(target).triggers, 2);
  EXPECT_EQ(Rec(ball).triggers, 2);
  // Two partners, each entered twice.
  EXPECT_EQ(Rec(weapon).triggers, 4);
  EXPECT_EQ(Rec(target).triggeredBy, (std::vector<std::string>{"Weapon", "Weapon"}));
}

TEST(PhysicsContactTest, NormalsPointAwayFromTheOtherCollider) {
  testing_support::Harness h;
  // A ball falling onto the floor (contacts found by the simulation).
  GameObject* floor = MakeBox(h.scene(), "Floor", {0, -0.5f}, Kind::Static, false, {4, 1});
  GameObject* ball = h.scene().CreateGameObject("Ball");
  ball->transform().setPosition({0, 0.7f, 0});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->setRadius(0.5f);
  ball->AddComponent<Recorder>();
  // A held weapon pushed into a wall on its right (contacts found by the kinematic pass).
  GameObject* weapon = MakeBox(h.scene(), "Weapon", {10, 0}, Kind::KinematicFull);
  GameObject* wall = MakeBox(h.scene(), "Wall", {10.9f, 0}, Kind::Static);
  h.RunSeconds(1);

  // Asserted rather than expected, because hits[0] below must not be read from an empty vector.
  ASSERT_EQ(Rec(ball).collisions, 1);
  ASSERT_EQ(Rec(floor).collisions, 1);
  const Collision2D& onBall = Rec(ball).hits[0];
  // In a recorded hit gameObject and rigidbody belong to the other side, while otherCollider is
  // the receiver's own collider. The floor has no Rigidbody2D, so the ball sees a null body.
  EXPECT_EQ(onBall.gameObject(), floor);
  EXPECT_EQ(onBall.otherCollider.get(), ball->GetComponent<Collider2D>());
  EXPECT_EQ(onBall.rigidbody.get(), nullptr);
  ASSERT_GE(onBall.contactCount(), 1);
  EXPECT_NEAR(onBall.GetContact(0).normal.x, 0, 1e-4);
  EXPECT_NEAR(onBall.GetContact(0).normal.y, 1, 1e-4);
  EXPECT_NEAR(onBall.GetContact(0).point.y, 0, 0.05);
  EXPECT_NEAR(Rec(floor).hits[0].GetContact(0).normal.y, -1, 1e-4);
  EXPECT_EQ(Rec(floor).hits[0].rigidbody.get(), ball->GetComponent<Rigidbody2D>());

  ASSERT_EQ(Rec(weapon).collisions, 1);
  ASSERT_EQ(Rec(wall).collisions, 1);
  const ContactPoint2D p = Rec(weapon).hits[0].GetContact(0);
  EXPECT_NEAR(p.normal.x, -1, 1e-4);
  EXPECT_NEAR(p.normal.y, 0, 1e-4);
  // The weapon's right side is at 10.5 and the wall's left side at 10.4; the expected point is
  // midway through that overlap.
  EXPECT_NEAR(p.point.x, 10.45, 0.06);
  EXPECT_NEAR(Rec(wall).hits[0].GetContact(0).normal.x, 1, 1e-4);
}

TEST(PhysicsContactTest, MessagesReachTheBodyObjectAndOnlyEnabledComponents) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  // Body on the root, collider on a child: both objects hear the contact, once each.
  GameObject* root = h.scene().CreateGameObject("weapon_root");
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->setBodyType(RigidbodyType2D::Kinematic);
  rb->setUseFullKinematicContacts(true);
  root->AddComponent<Recorder>();
  GameObject* line = h.scene().CreateGameObject("weapon", root);
  line->AddComponent<BoxCollider2D>();
  line->AddComponent<Recorder>();
  // A second recorder on the same object, kept by pointer because Rec(line) is expected to give
  // the enabled one added before it.
  auto* muted = line->AddComponent<Recorder>();
  muted->setEnabled(false);
  GameObject* target = MakeBox(h.scene(), "Target", {0.5f, 0}, Kind::Static, true);
  Steps(2);
  EXPECT_EQ(line->GetComponent<Collider2D>()->attachedRigidbody(), rb);
  EXPECT_EQ(Rec(root).triggers, 1);
  EXPECT_EQ(Rec(line).triggers, 1);
  EXPECT_EQ(muted->triggers, 0);
  // The target is told of the object that holds the collider, not of the root that holds the body.
  EXPECT_EQ(Rec(target).triggeredBy, (std::vector<std::string>{"weapon"}));
}

TEST(PhysicsContactTest, HandlersMayDisableAndDestroyWhatTheyTouch) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  // The weapon's handler switches off every target it touches, as a struck target does.
  class Breaker final : public Component {
   public:
    // Runs while contacts are being reported, so the target loses its collider in the middle of
    // delivery, and the messages for the other targets must still arrive.
    void OnTriggerEnter2D(const Collider2D& other) override {
      other.gameObject().SetActive(false);
      Destroy(other.gameObject());
    }
    static void Destroy(GameObject& g) { g.scene()->Destroy(&g); }
  };
  GameObject* weapon = MakeBox(h.scene(), "Weapon", {0, 0}, Kind::KinematicFull);
  weapon->AddComponent<Breaker>();
  std::vector<GameObject*> targets;
  // The targets sit at x = 0, 0.2, 0.4 and 0.6. Even the last begins at 0.45, inside the weapon's
  // edge at 0.5, so all four touch from the start.
  for (int i = 0; i < 4; ++i)
    targets.push_back(MakeBox(h.scene(), "T" + std::to_string(i), {0.2f * i, 0.3f}, Kind::Static,
                              true, {0.3f, 0.3f}));
  h.RunFrames(10);
  EXPECT_EQ(Rec(weapon).triggers, 4);
  // Each target carried a Recorder and a static body of its own, so one of each left means that
  // only the weapon remains.
  EXPECT_TRUE(h.scene().FindObjectsOfType<Recorder>().size() == 1);
  EXPECT_EQ(World().bodyCount(), 1);
}

TEST(PhysicsContactTest, MessagesComeAfterTheStepAndBeforeTheAfterStepWaits) {
  testing_support::Harness h;
  Physics2D::setGravity({0, 0});
  std::vector<std::string> order;
  // Moves into the target in FixedUpdate; the band-style check runs after every step.
  class Mover final : public Component {
   public:
    // A local class cannot use the test's local variables, so the list is handed in by pointer; it
    // must be set before the first FixedUpdate.
    std::vector<std::string>* order = nullptr;
    void Start() override { StartCoroutine(AfterSteps()); }
    void FixedUpdate() override {
      order->push_back("FixedUpdate");
      // Only the first of these moves changes anything: it brings the weapon down from y = 10 into
      // the target, and later ones leave it there.
      transform().setPosition({0, 0, 0});
    }
    void OnTriggerEnter2D(const Collider2D&) override { order->push_back("OnTriggerEnter2D"); }
    Coroutine AfterSteps() {
      for (;;) {
        // Waiting comes before the entry is added, so nothing is logged until a step has finished.
        co_await Wait::FixedStep();
        order->push_back("after step");
      }
    }
  };
  GameObject* weapon = MakeBox(h.scene(), "Weapon", {0, 10}, Kind::KinematicFull);
  weapon->AddComponent<Mover>()->order = &order;
  MakeBox(h.scene(), "Target", {0.5f, 0}, Kind::Static, true);
  h.RunUntil([&] { return order.size() >= 3; }, 10);
  // Guards the begin() + 3 below in case the run stopped before three entries were made.
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
            (std::vector<std::string>{"FixedUpdate", "OnTriggerEnter2D", "after step"}));
}
