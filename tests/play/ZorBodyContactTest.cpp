/*
 * Checks how weapons, enemy weapons, thrown objects and fragments react to touching something. The
 * main test runs a table: each row gets a fresh World, one body and one solid overlapping it,
 * takes a single step and compares sounds, body type, parent, tags, velocity and effects with the
 * row. Two smaller tests cover what a single contact cannot show, a repeated strike, and the
 * direction helper on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelObjectScene.h"
#include "platform/core/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/ZorEnemy.h"
#include "play/ZorObject.h"

using namespace platform;
using namespace objects_test;

namespace {

// EnemyStruck uses the same prefab as Enemy; the test sets isHit on it afterwards, before the
// contact.
enum class Body { Weapon, Enemy, EnemyStruck, Throw, Frag };
// Root stands for no parent at all, so it is compared with nullptr.
enum class Parent { Hand, Level, Root };

// Rows fill this by position, inputs first and expectations after them. Moving or inserting a
// field shifts the meaning of the rows, and neighbouring bools would still compile.
struct ContactCase {
  const char* name;
  Body body;
  // Decides two things together: whether the prefab is built as held, and whether it hangs under
  // the hand or under the level.
  bool held;
  const char* otherTag;
  bool over;
  bool preview;
  // Expected afterwards:
  std::vector<int> sounds;
  bool held_after;
  Parent parent;
  bool active;
  bool childIgnored;  // the blade carries "EnemyIgnore"
  bool pushed;        // an impulse of 3 away from the other object
  // Counted under the parent the body has after the step, not the one it started with.
  int wallHits;       // wall-hit effects under the body's parent
};

json BodyPrefab(Body body, bool held) {
  switch (body) {
    case Body::Weapon:
      return Blade({{"type", "ZorWeapon"}}, held, "Weapon");
    case Body::Enemy:
    case Body::EnemyStruck:
      return Blade({{"type", "ZorEnemy"}}, held, "Enemy");
    case Body::Throw:
      return Blade({{"type", "ZorEnemyThrow"}}, held, "Enemy");
    case Body::Frag: {
      json frag = Blade({{"type", "ZorWeaponFrag"}}, held, "Untagged");
      // The fragment's body is given under the key "rigid2d" instead of "rigid". Index 1 relies on
      // the order in which Blade lists its components.
      frag["components"][1].erase("rigid");
      frag["components"][1]["rigid2d"] = "";
      return frag;
    }
  }
  return {};
}

}  // namespace

TEST(ZorBodyContactTest, ContactRulesOfWeaponsEnemyWeaponsThrownObjectsAndFragments) {
  using B = Body;
  using P = Parent;
  // A reaction means sound 8, a body that is no longer kinematic, a new parent and a push. Held
  // weapons react to walls and shields, loose ones only to shields. Enemy weapons react to walls
  // while held, and to the player's weapon once loose and not yet struck. Thrown objects and
  // fragments go to the scene root and leave no effect, where the weapons go to the level.
  // "Weapon_s" only deactivates the body, without sound or release. The rows with the level over
  // or in preview expect no reaction.
  const std::vector<ContactCase> cases = {
      // name, body, held, other, over, preview, sounds, held after, parent, active, ignored,
      // pushed, wall hits
      // clang-format off
      {"held weapon, wall", B::Weapon, true, "Wall", false, false, {8}, false, P::Level, true, false, true, 1},
      {"held weapon, shield", B::Weapon, true, "Shield", false, false, {8}, false, P::Level, true, true, true, 1},
      {"loose weapon, shield", B::Weapon, false, "Shield", false, false, {8}, false, P::Level, true, false, true, 1},
      {"loose weapon, wall", B::Weapon, false, "Wall", false, false, {}, false, P::Level, true, false, false, 0},
      {"held weapon, enemy", B::Weapon, true, "Enemy", false, false, {}, true, P::Hand, true, false, false, 0},
      {"held weapon, wall, level over", B::Weapon, true, "Wall", true, false, {}, true, P::Hand, true, false, false, 0},
      {"held weapon, shield, preview", B::Weapon, true, "Shield", false, true, {}, true, P::Hand, true, false, false, 0},
      {"held enemy weapon, wall", B::Enemy, true, "Wall", false, false, {8}, false, P::Level, true, true, true, 1},
      {"held enemy weapon, player's weapon", B::Enemy, true, "Weapon", false, false, {}, true, P::Hand, true, false, false, 0},
      {"loose enemy weapon, player's weapon", B::Enemy, false, "Weapon", false, false, {8}, false, P::Level, true, true, true, 1},
      {"struck enemy weapon, player's weapon", B::EnemyStruck, false, "Weapon", false, false, {}, false, P::Level, true, false, false, 0},
      {"loose enemy weapon, wall", B::Enemy, false, "Wall", false, false, {}, false, P::Level, true, false, false, 0},
      {"held enemy weapon, Weapon_s", B::Enemy, true, "Weapon_s", false, false, {}, true, P::Hand, false, false, false, 0},
      {"struck enemy weapon, Weapon_s", B::EnemyStruck, false, "Weapon_s", false, false, {}, false, P::Level, false, false, false, 0},
      {"loose enemy weapon, player's weapon, level over", B::Enemy, false, "Weapon", true, false, {}, false, P::Level, true, false, false, 0},
      {"held enemy weapon, wall, preview", B::Enemy, true, "Wall", false, true, {}, true, P::Hand, true, false, false, 0},
      {"held thrown object, wall", B::Throw, true, "Wall", false, false, {8}, false, P::Root, true, false, true, 0},
      {"held thrown object, player's weapon", B::Throw, true, "Weapon", false, false, {8}, false, P::Root, true, false, true, 0},
      {"loose thrown object, player's weapon", B::Throw, false, "Weapon", false, false, {}, false, P::Level, true, false, false, 0},
      {"held thrown object, Weapon_s", B::Throw, true, "Weapon_s", false, false, {}, true, P::Hand, false, false, false, 0},
      {"held thrown object, wall, preview", B::Throw, true, "Wall", false, true, {}, true, P::Hand, true, false, false, 0},
      {"kinematic fragment, wall", B::Frag, true, "Wall", false, false, {8}, false, P::Root, true, false, true, 0},
      {"kinematic fragment, player's weapon", B::Frag, true, "Weapon", false, false, {}, true, P::Hand, true, false, false, 0},
      {"kinematic fragment, wall, level over", B::Frag, true, "Wall", true, false, {}, true, P::Hand, true, false, false, 0},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // A static flag, so it is assigned for every row, false included, and cannot carry over from
    // the row before.
    LevelManager::isPreview = c.preview;
    if (c.over) w.EndLevel();
    GameObject* body = w.Build(BodyPrefab(c.body, c.held), c.held ? w.hand : w.level);
    // Has to be set before the step, since the contact rule reads it when the solid is touched.
    if (c.body == B::EnemyStruck) body->GetComponent<ZorEnemy>()->isHit = true;
    w.Build(Solid(c.otherTag, -0.6f, 0));
    w.Step();

    EXPECT_EQ(w.sounds, c.sounds);
    auto* rb = body->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->isKinematic(), c.held_after);
    GameObject* expectedParent = c.parent == P::Hand    ? w.hand
                                 : c.parent == P::Level ? w.level
                                                        : nullptr;
    EXPECT_EQ(body->parent(), expectedParent);
    EXPECT_EQ(body->activeSelf(), c.active);
    // Compares in both directions, so a blade that wrongly gets the tag fails as well as one that
    // lacks it.
    EXPECT_EQ(body->FindChild("blade")->CompareTag("EnemyIgnore"), c.childIgnored);
    if (c.childIgnored) {
      EXPECT_EQ(body->FindChild("blade")->layer(), Layers::NameToLayer("EnemyIgnore"));
    }
    if (c.active) {
      // The other object lies to the left, so the contact normal points along +x.
      if (c.pushed) {
        // Only x is compared, along the contact normal. The tolerance leaves room for the solver
        // separating the overlapping bodies; the same separation is why the other branch allows up
        // to 1 instead of demanding zero.
        EXPECT_NEAR(rb->velocity().x, 3.0f, 0.5f);
      } else {
        EXPECT_LT(rb->velocity().x, 1.0f);
      }
    }
    EXPECT_EQ(w.CountChildren(body->parent(), "eff_wall_hit"), c.wallHits);
    // None of these contacts may end the level, and calling EndLevel beforehand adds no entry
    // either.
    EXPECT_TRUE(w.ends.empty());
  }
}

TEST(ZorBodyContactTest, ALooseEnemyWeaponStruckTwiceReactsOnce) {
  World w;
  GameObject* enemy = w.Build(Blade({{"type", "ZorEnemy"}}, false, "Enemy"), w.level);
  // Starts five units away, so the first step passes without a contact.
  GameObject* weapon = w.Build(Toucher("Weapon", 5, 0));
  w.Step();
  for (int strike = 0; strike < 2; ++strike) {
    // The player's weapon swings through the enemy weapon and away again.
    weapon->transform().setPosition({enemy->transform().position().x - 0.6f, 0, 0});
    // Stops the drift left by the push of the first strike, so the weapon is still touching when
    // the step runs.
    enemy->GetComponent<Rigidbody2D>()->setVelocity({0, 0});
    w.Step();
    // The step out here ends the contact. Without it the second strike would continue the first
    // one and would not test a new contact.
    weapon->transform().setPosition({-20, 0, 0});
    w.Step();
  }
  // Two contacts, one sound: the first strike sets isHit, and the second finds it set.
  EXPECT_EQ(w.sounds, std::vector<int>({8}));
  EXPECT_TRUE(enemy->GetComponent<ZorEnemy>()->isHit);
  EXPECT_EQ(w.CountChildren(w.level, "eff_wall_hit"), 1);
}

TEST(ZorBodyContactTest, RotateVector2TurnsTheDirectionCounterClockwise) {
  struct Case {
    Vector2 vec;
    float angle;
    Vector2 expected;
  };
  // The angle is in degrees and the result has length one whatever the input: (3, 4) has length 5
  // and comes back as (0.6, 0.8) at angle 0, and (0, 2) turned by 90 gives (-1, 0), not (-2, 0).
  const std::vector<Case> cases = {
      {{1, 0}, 45, {0.70710677f, 0.70710677f}},
      {{1, 0}, 0, {1, 0}},
      {{0, 2}, 90, {-1, 0}},
      {{1, 0}, -90, {0, -1}},
      {{3, 4}, 0, {0.6f, 0.8f}},
      {{-1, 0}, 180, {1, 0}},
  };
  for (const auto& c : cases) {
    const Vector2 r = ZorObject::rotateVector2(c.vec, c.angle);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.vec.x << "," << c.vec.y << " by " << c.angle;
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.vec.x << "," << c.vec.y << " by " << c.angle;
  }
}
