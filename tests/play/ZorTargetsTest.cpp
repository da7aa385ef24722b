/*
 * Checks what happens when targets, stars, protected objects, devices and trigger sensors are
 * touched, and how their effects combine within a step or across several. Objects come from JSON
 * prefabs, and a Toucher placed 0.6 to the side of one overlaps it, so the next Step delivers the
 * contact; moving the Toucher by 3 strikes a second object. Outcomes are read from LevelManager's
 * static flags and events and from the sounds and level ends recorded by the World. Objects that
 * refer to each other are built together under one Content root, because their references are
 * paths from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelObjectScene.h"
#include "platform/core/SceneApi.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "play/TriggerEvent.h"
#include "play/ZorProtect.h"
#include "play/ZorTargetItem.h"
#include "play/ZorWeapon.h"

using namespace platform;
using namespace objects_test;

namespace {

// Fields in extra are merged over the defaults, so a test can add an animator or a disableProtect
// list, or replace a default of the same name.
json Apple(float x, json extra = json::object()) {
  json item = {{"type", "ZorTargetItem"}, {"targetType", "Apple"}};
  item.update(extra);
  return Solid("Apple", x, 0, true, json::array({item}));
}

json Star(const char* kind, float x) {
  return Solid("Star", x, 0, true,
               json::array({{{"type", "ZorTargetItem"}, {"targetType", kind}}}));
}

// One level prefab holding `children` (references inside are paths from it).
json Content(std::vector<json> children) { return {{"name", "content"}, {"children", children}}; }

}  // namespace

// The flag must be set before Build, since the star looks at it on creation: the owned one is
// already inactive before the first Step.
TEST(ZorTargetsTest, AStarOwnedBeforeHidesItselfAndOneNotOwnedIsCollectedOnce) {
  World w;
  LevelManager::StarArray[0] = true;  // star 1 won in an earlier successful run
  GameObject* owned = w.Build(Star("STAR_1", 0));
  GameObject* open = w.Build(Star("STAR_3", 3));
  std::vector<std::pair<Vector2, ZorTargetItemType>> got;
  ZorTargetItem::OnGetStar.Add([&](Vector2 p, ZorTargetItemType t) { got.push_back({p, t}); });
  EXPECT_FALSE(owned->activeSelf());
  EXPECT_TRUE(open->activeSelf());
  // Neither star counts as an item left, not even the open one.
  EXPECT_EQ(LevelManager::CheckLeftItem(), 0);

  // First placed over the hidden star at 0, then moved to 3.6, which is 0.6 from the open star at
  // 3.
  GameObject* weapon = w.Build(Toucher("Weapon", 0.6f, 0));
  w.Step();
  EXPECT_TRUE(w.sounds.empty());  // the hidden star is not there to strike
  weapon->transform().setPosition({3.6f, 0, 0});
  w.Step();
  // Stops here if nothing was collected, as the next lines index the first entry. STAR_3 is stored
  // at index 2, one below its number.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, Vector2(3, 0));
  EXPECT_EQ(got[0].second, ZorTargetItemType::STAR_3);
  EXPECT_TRUE(LevelManager::StarArray[2]);
  EXPECT_EQ(w.sounds, std::vector<int>({18}));
}

TEST(ZorTargetsTest, StarsOfAFailedRunShowAgainInTheNextRun) {
  World w;
  LevelManager::Init(false);  // the profile has no star for the level
  GameObject* star = w.Build(Star("STAR_2", 0));
  w.Build(Toucher("Weapon", 0.6f, 0));
  w.Step();
  EXPECT_TRUE(LevelManager::StarArray[1]);
  // The collected star is removed for good before the next run is set up.
  Destroy(star);
  w.Step();
  // Failed runs store nothing, so the next run starts from the profile again.
  LevelManager::Init(false);
  // This star would hide itself if index 1 were still set, so being active proves that Init
  // cleared it. It stands at 10, away from the blade that is still in the scene.
  GameObject* again = w.Build(Star("STAR_2", 10));
  EXPECT_TRUE(again->activeSelf());
}

TEST(ZorTargetsTest, AStruckTargetIsCountedOnceWithOrWithoutAnAnimator) {
  World w;
  // The trigger name must equal the one in the controller's transition below, or the strike would
  // leave the animator in "idle".
  json animated = Apple(3, {{"animator", ""}, {"trigger", "break"}});
  animated["components"].push_back({{"type", "Animator"}});
  GameObject* plain = w.Build(Apple(0), w.level);
  GameObject* withAnimator = w.Build(animated, w.level);
  // The "*" transition leaves any state on "break", so the outcome does not depend on how far the
  // idle loop has run. The controller has to be in place before the strike.
  withAnimator->GetComponent<Animator>()->SetController(AnimatorController::FromJson(
      {{"defaultState", "idle"},
       {"states", json::array({{{"name", "idle"}, {"duration", 1}, {"loop", true}},
                               {{"name", "broken"}, {"duration", 1}}})},
       {"transitions", json::array({{{"from", "*"}, {"trigger", "break"}, {"to", "broken"}}})}}));
  std::vector<ZorObject*> removed;
  LevelManager::OnRemoved.Add([&](ZorObject* o) { removed.push_back(o); });
  // Both apples count as left before anything is struck, which gives the final 0 its meaning.
  ASSERT_EQ(LevelManager::CheckLeftItem(), 2);

  GameObject* weapon = w.Build(Toucher("Weapon", 0.6f, 0));
  w.Step();
  EXPECT_FALSE(plain->activeSelf());
  weapon->transform().setPosition({3.6f, 0, 0});
  w.Step();
  // The animated one plays its break and stays, without its collider.
  EXPECT_TRUE(withAnimator->activeSelf());
  EXPECT_TRUE(withAnimator->GetComponent<ZorTargetItem>()->isHit);
  EXPECT_FALSE(withAnimator->GetComponent<Collider2D>()->enabled());
  EXPECT_EQ(withAnimator->GetComponent<Animator>()->GetCurrentStateName(), "broken");
  EXPECT_EQ(w.sounds, std::vector<int>({7, 7}));
  // Deactivating or destroying them later counts nothing more.
  withAnimator->SetActive(false);
  // Each apple has already been reported by its strike. If deactivation or destruction reported
  // again, the list would hold more than 2 entries.
  Destroy(plain);
  w.Step();
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(LevelManager::CheckLeftItem(), 0);
}

// The apple at 0 and the star at 0.2 both overlap the blade at 0.6, so one Step delivers both
// contacts. Removing the last target must not make the star's contact get lost.
TEST(ZorTargetsTest, StrikingTheLastTargetWithAStarInTheSameStepCountsBoth) {
  World w;
  w.Build(Apple(0), w.level);
  w.Build(Star("STAR_1", 0.2f), w.level);
  int removed = 0;
  // The count has already dropped to 0 when the event arrives, so a listener may use it to decide
  // whether the level is finished.
  LevelManager::OnRemoved.Add([&](ZorObject*) {
    ++removed;
    EXPECT_EQ(LevelManager::CheckLeftItem(), 0);
  });
  w.Build(Toucher("Weapon", 0.6f, 0));
  w.Step();
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(LevelManager::StarArray[0]);
}

// The order of contacts matters: the first step strikes the apple, which marks the vase as
// ignored, and only then does the blade reach the vase at 3. The single sound 7 is the apple's, so
// the vase stayed silent too.
TEST(ZorTargetsTest, AProtectedObjectMadeHarmlessByItsTargetSparesTheLevel) {
  World w;
  GameObject* content = w.Build(Content({Solid("Vase", 3, 0, true, {{{"type", "ZorProtect"}}}),
                                         Apple(0, {{"disableProtect", json::array({"Vase"})}})}),
                                w.level);
  GameObject* vase = content->FindChild("Vase");

  GameObject* weapon = w.Build(Toucher("Weapon", 0.6f, 0));
  w.Step();
  EXPECT_TRUE(vase->GetComponent<ZorProtect>()->isIgnore);
  weapon->transform().setPosition({3.6f, 0, 0});
  w.Step();
  EXPECT_TRUE(vase->activeSelf());
  EXPECT_TRUE(w.ends.empty());
  EXPECT_FALSE(LevelManager::isProtectDestroy);
  EXPECT_EQ(w.sounds, std::vector<int>({7}));
}

TEST(ZorTargetsTest, AProtectedObjectAndTheBodyTouchedInOneStepEndTheLevelOnceWithTheFirstReason) {
  // Both orders of delivery: whichever reacts first decides whether the character was killed.
  for (bool protectFirst : {true, false}) {
    SCOPED_TRACE(protectFirst);
    World w;
    // The vase gets sound 10 so that the recorded sound tells which object reacted; with its
    // default it would be 9, the same as the body's.
    const json vase = Solid("Vase", 0, 0, true, {{{"type", "ZorProtect"}, {"audioID", 10}}});
    const json body = Solid("Body", 0, 0, true, {{{"type", "ZorPlayerBody"}}});
    // Build order is swapped to vary the order of contacts, but the checks below do not assume
    // that it decides it.
    w.Build(protectFirst ? vase : body);
    w.Build(protectFirst ? body : vase);
    w.Build(Toucher("Enemy", 0.6f, 0));
    w.Step();
    // Both objects could end the level, so exactly one end and one sound show that the second
    // reaction was refused.
    ASSERT_EQ(w.ends.size(), 1u);
    ASSERT_EQ(w.sounds.size(), 1u);
    // The protected object plays its sound before ending the level, the body after it.
    const bool protectWon = w.sounds[0] == 10;
    // Ending through the vase is a plain failure, ending through the body is a kill, and the
    // static flag must agree with the recorded call.
    EXPECT_EQ(w.ends[0].killed, !protectWon);
    EXPECT_EQ(LevelManager::isKilled, !protectWon);
    EXPECT_TRUE(LevelManager::isGameOver);
  }
}

TEST(ZorTargetsTest, ADestroyedProtectedObjectBreaksItsChildObjectsWithoutCountingThem) {
  World w;
  // The apple stands at 5, out of the blade's reach, so whatever happens to it comes from the
  // vase's childObjs.
  json apple = Apple(5, {{"animator", "Apple"}, {"trigger", "break"}});
  apple["components"].push_back({{"type", "Animator"}});
  GameObject* content =
      w.Build(Content({Solid("Vase", 0, 0, true,
                             {{{"type", "ZorProtect"}, {"childObjs", json::array({"Apple"})}}}),
                       apple}),
              w.level);
  GameObject* item = content->FindChild("Apple");
  w.Build(Toucher("Weapon", 0.6f, 0));
  w.Step();
  EXPECT_FALSE(content->FindChild("Vase")->activeSelf());
  ASSERT_EQ(w.ends.size(), 1u);
  // The apple is broken for show only: it loses its collider but stays active, is not marked as
  // hit and still counts as the 1 item left.
  EXPECT_TRUE(item->activeSelf());
  EXPECT_FALSE(item->GetComponent<Collider2D>()->enabled());
  EXPECT_FALSE(item->GetComponent<ZorTargetItem>()->isHit);
  EXPECT_EQ(LevelManager::CheckLeftItem(), 1);
}

TEST(ZorTargetsTest, ABreakingDeviceFlingsItsFragmentsAwayFromWhatBrokeIt) {
  World w;
  // Fragments start inactive inside the box, and their body reference includes the box's name
  // because it is resolved from the content root.
  auto frag = [](const char* name, float x) {
    return json{
        {"name", name},
        {"active", false},
        {"position", {x, 0}},
        {"components",
         json::array({{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                      {{"type", "CircleCollider2D"}, {"radius", 0.1f}},
                      {{"type", "ZorWeaponFrag"}, {"rigid2d", std::string("Box/") + name}}})}};
  };
  json device = Solid("Box", 0, 0, true,
                      {{{"type", "ZorDevice"}, {"frags", json::array({"Box/Left", "Box/Right"})}}});
  device["children"] = json::array({frag("Left", -0.3f), frag("Right", 0.3f)});
  GameObject* box = w.Build(Content({device}), w.level)->FindChild("Box");
  // Looked up before the break, since the fragments are moved out of the box and FindChild on it
  // would no longer find them.
  GameObject* content = box->parent();
  GameObject* left = box->FindChild("Left");
  GameObject* right = box->FindChild("Right");
  // The enemy comes from below: both fragments fly up, each to its own side.
  w.Build(Toucher("Enemy", 0, -0.9f));
  w.Step();
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(w.sounds, std::vector<int>({11}));
  for (GameObject* f : {left, right}) {
    SCOPED_TRACE(f->name());
    EXPECT_TRUE(f->activeSelf());
    // The box is deactivated, and its children would go inactive in the scene with it, so the
    // fragments must hang on the box's parent to be seen flying.
    EXPECT_EQ(f->parent(), content);
    const Vector2 v = f->GetComponent<Rigidbody2D>()->velocity();
    // A single push of 3 on mass 1 gives speed 3, and gravityScale 0 keeps gravity from changing
    // it within the step.
    EXPECT_NEAR(v.magnitude(), 3.0f, 0.05f);  // force 3 on a body of mass 1
    EXPECT_GT(v.y, 0.5f);
  }
}

// Neither an ended level nor preview mode may silence the sensor, and even the tag "Wall" sets it
// off. Both ways of reacting are covered: the call authored in JSON closes the door, and the
// listener added in code receives the other collider.
TEST(ZorTargetsTest, TriggerEventRelaysEveryContactEvenAfterTheLevelEnded) {
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview);
    World w;
    LevelManager::isPreview = preview;
    w.EndLevel();
    GameObject* content =
        w.Build(Content({Solid("Sensor", 0, 0, true,
                               {{{"type", "TriggerEvent"},
                                 {"triggerEvent",
                                  {{"calls", json::array({{{"target", "Door"},
                                                           {"method", "SetActive"},
                                                           {"boolArgument", false}}})}}}}}),
                         {{"name", "Door"}}}));
    std::vector<std::string> heard;
    content->FindChild("Sensor")->GetComponent<TriggerEvent>()->triggerEvent.listeners.Add(
        [&](const Collider2D& other) { heard.push_back(other.gameObject().name()); });
    w.Build(Toucher("Wall", 0.6f, 0));
    w.Step();
    EXPECT_FALSE(content->FindChild("Door")->activeSelf());
    EXPECT_EQ(heard, std::vector<std::string>({"Wall"}));
  }
}

TEST(ZorTargetsTest, ACopiedWeaponKeepsItsAuthoredFieldsAndItsOwnBody) {
  World w;
  // The values 3 and false are written into the prefab so that the copy can be checked against
  // them.
  GameObject* weapon = w.Build(
      Blade({{"type", "ZorWeapon"}, {"Id", 3}, {"handTriggered", false}}, true, "Weapon"), w.hand);
  GameObject* copy = Instantiate(*weapon, w.hand);
  auto* z = copy->GetComponent<ZorWeapon>();
  EXPECT_EQ(z->Id, 3);
  EXPECT_FALSE(z->handTriggered);
  // The body reference must be redirected to the copy; if it still pointed at the original, moving
  // the copy would push the wrong weapon.
  EXPECT_EQ(z->rigid.get(), copy->GetComponent<Rigidbody2D>());
}
