/*
 * Drives a ZorTargetEnemy through a small scene and checks how it is armed, re-armed, struck and
 * laid on the floor. BuildEnemy turns the JSON prefab into an object under the level and gives it
 * skeleton data when it has a figure. A test then either sends a Make marker or builds a Toucher
 * overlapping the enemy, and calls Step so that the contact is delivered. Results are read from
 * the enemy's fields, its hand slots, the recorded sounds and the LevelManager. Since that manager
 * is static state, a new World is made for each test and for each looped case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LevelObjectScene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "play/ZorEnemy.h"
#include "play/ZorTargetEnemy.h"

using namespace platform;
using namespace objects_test;

namespace {

// "Enemy 1": a trigger body, a figure, two hand slots each holding an enemy weapon (or none).
json EnemyPrefab(bool figure, bool leftArmed, bool rightArmed, float y = 0) {
  // The slot is built even when the hand is empty, so the LeftHand and RightHand references below
  // still find an object.
  auto hand = [](const char* name, bool armed, int id) {
    json slot = {{"name", name}, {"children", json::array()}};
    if (armed) {
      json weapon = Blade({{"type", "ZorEnemy"}, {"Id", id}}, true, "Enemy");
      weapon["name"] = "sword";
      // The reference is a path from the enemy's root, such as "LeftHand/sword", so it must match
      // both the slot's name and the name given to the weapon above. Index 1 depends on the order
      // in which Blade lists its components.
      weapon["components"][1]["rigid"] = std::string(name) + "/sword";
      slot["children"].push_back(weapon);
    }
    return slot;
  };
  json components = json::array({{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                                 {{"type", "ZorTargetEnemy"},
                                  {"targetType", "Villain"},
                                  {"disableCollider", json::array({""})},
                                  {"leftWeaponRoot", "LeftHand"},
                                  {"rightWeaponRoot", "RightHand"}}});
  // Index 1 is the ZorTargetEnemy entry of the array above. Without a figure it gets neither an
  // animator reference nor a SkeletonAnimation, which gives the tests an enemy that cannot play a
  // fall.
  if (figure) {
    components[1]["animator"] = "";
    components.push_back({{"type", "SkeletonAnimation"}});
  }
  return {{"name", "Enemy 1"},
          {"position", {0, y}},
          {"components", components},
          {"children",
           json::array({hand("LeftHand", leftArmed, 1), hand("RightHand", rightArmed, 2)})}};
}

// The animations carry no bone keys because the tests look only at which entries are queued. The
// two "basic/down" names must stay equal to those the strike test expects.
std::shared_ptr<const SkeletonData> FigureData() {
  return SkeletonData::FromJson(json::parse(R"({
    "bones": [{"name": "root"}],
    "animations": {"idle": {"duration": 1, "bones": {}},
                   "basic/down_01": {"duration": 0.5, "bones": {}},
                   "basic/down_idle_01": {"duration": 1, "bones": {}}}})"),
                                "figure.json");
}

// Skeleton data can be set only once the component exists, hence after Build. The returned pointer
// does not own the enemy and must not outlive the world.
GameObject* BuildEnemy(World& w, bool figure, bool leftArmed, bool rightArmed, float y = 0) {
  GameObject* enemy = w.Build(EnemyPrefab(figure, leftArmed, rightArmed, y), w.level);
  if (figure) enemy->GetComponent<SkeletonAnimation>()->SetSkeletonData(FigureData());
  return enemy;
}

// Lists inactive children too, so a hand's template is counted along with its live weapon: an
// armed hand starts at 2, not 1.
std::vector<GameObject*> Swords(GameObject* slot) {
  std::vector<GameObject*> out;
  for (auto& c : slot->children()) out.push_back(c.get());
  return out;
}

}  // namespace

// Arming one hand covers both outcomes: the left has an inactive template plus an active weapon of
// the same name, the right has neither. The count of 1 at the end is the enemy alone; its weapon
// adds nothing.
TEST(ZorTargetEnemyTest, CreationKeepsAnInactiveTemplateOfEachHandsWeapon) {
  World w;
  GameObject* enemy = BuildEnemy(w, true, true, false);
  auto* z = enemy->GetComponent<ZorTargetEnemy>();
  ASSERT_TRUE(z->leftWeapon);
  EXPECT_FALSE(z->rightWeapon);
  EXPECT_FALSE(z->leftWeaponGo->activeSelf());
  EXPECT_EQ(z->leftWeaponGo->parent(), enemy->FindChild("LeftHand"));
  EXPECT_EQ(z->currentLeftWeapon->gameObject().name(), "sword");
  EXPECT_TRUE(z->currentLeftWeapon->gameObject().activeSelf());
  EXPECT_EQ(LevelManager::CheckLeftItem(), 1);
}

TEST(ZorTargetEnemyTest, AMakeMarkerReArmsOneHandLeftFirst) {
  World w;
  GameObject* enemy = BuildEnemy(w, false, true, true);
  auto* z = enemy->GetComponent<ZorTargetEnemy>();
  // Kept to show that re-arming puts another object in the hand instead of reusing the first one.
  ZorEnemy* firstLeft = z->currentLeftWeapon.get();
  z->rightWeapon->Id = 1;  // both hands answer marker 1: only the left one is re-armed
  Make(1);
  EXPECT_NE(z->currentLeftWeapon.get(), firstLeft);
  EXPECT_TRUE(z->currentLeftWeapon->gameObject().activeSelf());
  // Template, first weapon and fresh weapon make 3, as the first one has not been thrown and stays
  // in the slot. The right hand still has its initial 2.
  EXPECT_EQ(Swords(enemy->FindChild("LeftHand")).size(), 3u);
  EXPECT_EQ(Swords(enemy->FindChild("RightHand")).size(), 2u);
  // With the left template at 5, marker 1 matches only the right one, whose slot grows from 2 to
  // 3. Markers are compared with the template's Id, so changing the current weapon's would not do.
  z->leftWeapon->Id = 5;
  Make(1);
  EXPECT_EQ(Swords(enemy->FindChild("RightHand")).size(), 3u);
  Make(7);  // nobody's
  EXPECT_EQ(Swords(enemy->FindChild("LeftHand")).size(), 3u);
  EXPECT_EQ(Swords(enemy->FindChild("RightHand")).size(), 3u);
  // A fresh weapon is held and answers its throw marker.
  w.Step();
  ZorEnemy* fresh = z->currentLeftWeapon.get();
  // The Id is read from the weapon because it was copied while the template still had 1; the
  // template has 5 by now.
  Throw(fresh->Id, 0, 1, 0);
  EXPECT_FALSE(fresh->IsHeld());
}

TEST(ZorTargetEnemyTest, AStruckEnemyDropsWhatItHoldsFallsAndLeavesTheTargets) {
  struct Case {
    const char* name;
    bool figure, left, right;
  };
  for (const Case c :
       {Case{"both hands", true, true, true}, Case{"empty hands", true, false, false},
        Case{"no figure", false, true, false}}) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject* enemy = BuildEnemy(w, c.figure, c.left, c.right);
    auto* z = enemy->GetComponent<ZorTargetEnemy>();
    // A mirrored figure lets the check after the strike show that the fall keeps the facing.
    if (c.figure) enemy->GetComponent<SkeletonAnimation>()->skeleton()->setScaleX(-1);
    // Read before the strike, while the hands still hold the weapons. An empty hand gives null,
    // which the loop below skips.
    ZorEnemy* left = z->currentLeftWeapon.get();
    ZorEnemy* right = z->currentRightWeapon.get();
    int removed = 0;
    // The comparison adds 1 only for this enemy, so a notice about another object would not
    // disturb the count.
    LevelManager::OnRemoved.Add([&](ZorObject* o) { removed += o == z; });

    w.Build(Toucher("Weapon", 0.6f, 0));
    w.Step();
    EXPECT_TRUE(z->isHit);
    EXPECT_EQ(w.sounds, std::vector<int>({7, 12}));
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(enemy->GetComponent<Collider2D>()->enabled());
    for (ZorEnemy* weapon : {left, right}) {
      if (!weapon) continue;
      EXPECT_FALSE(weapon->IsHeld());
      EXPECT_EQ(weapon->gameObject().parent(), w.level);
      EXPECT_TRUE(weapon->transform().GetChild(0)->gameObject().CompareTag("EnemyIgnore"));
    }
    // The templates stay in the hands.
    if (c.left) {
      EXPECT_EQ(z->leftWeaponGo->parent(), enemy->FindChild("LeftHand"));
    }
    // An enemy with a figure must stay active to play its fall; one without is simply hidden.
    EXPECT_EQ(enemy->activeSelf(), c.figure);
    if (c.figure) {
      auto* figure = enemy->GetComponent<SkeletonAnimation>();
      EXPECT_FLOAT_EQ(figure->skeleton()->scaleX(), -1);
      // The fall plays once and the lying pose is queued behind it as a loop, so the enemy stays
      // down when the first animation ends.
      TrackEntry* entry = figure->state()->GetCurrent(0);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->animationName(), "basic/down_01");
      EXPECT_FALSE(entry->loop());
      ASSERT_NE(entry->next(), nullptr);
      EXPECT_EQ(entry->next()->animationName(), "basic/down_idle_01");
      EXPECT_TRUE(entry->next()->loop());
    }
    // A second strike changes nothing (the loose weapons may still react to the blade).
    w.sounds.clear();
    // The strike switched the collider off. Turning it on again lets contact happen, so the
    // enemy's own hit state has to reject it.
    enemy->GetComponent<Collider2D>()->setEnabled(true);
    w.Step(3);
    // Only sound 12 is counted, because loose weapons touching the blade may add other sounds.
    EXPECT_EQ(std::count(w.sounds.begin(), w.sounds.end(), 12), 0);
    EXPECT_EQ(removed, 1);
  }
}

// The run hands the enemy its timeline with the tracks that move it; once struck, the enemy is
// cut loose from them (unbound, the graph rebuilt at its time) while the timeline plays on.
TEST(ZorTargetEnemyTest, AStruckEnemyIsCutLooseFromTheRunsTimeline) {
  World w;
  GameObject* enemy = BuildEnemy(w, true, false, false);
  auto* z = enemy->GetComponent<ZorTargetEnemy>();
  auto timeline = TimelineAsset::FromJson(json::parse(R"({
    "duration": 4,
    "tracks": [
      {"name": "Enemy AT 1", "type": "Animation", "clips": [
        {"start": 0, "duration": 4, "asset": {"position": [{"time": 0, "value": [0, 0]},
                                                           {"time": 4, "value": [4, 0]}]}}]},
      {"name": "Idle", "type": "Animation", "clips": []}]})"),
                                          "run.json");
  // The director lives on an object of its own, so striking the enemy cannot stop the timeline by
  // deactivating its owner.
  auto* run = w.h.scene().CreateGameObject("Run")->AddComponent<PlayableDirector>();
  const TrackAsset* moving = timeline->FindTrack("Enemy AT 1");
  const TrackAsset* idle = timeline->FindTrack("Idle");
  run->SetGenericBinding(moving, enemy);
  // The second track has no clips and moves nothing, yet its binding must be cleared as well.
  run->SetGenericBinding(idle, enemy);
  run->Play(timeline);
  z->disableTrackAsset = {moving, idle};
  z->runDirector = run;
  w.Step(25);
  const float x = enemy->transform().localPosition().x;
  ASSERT_GT(x, 0.3f) << "the timeline moves the enemy until it is struck";

  // The timeline has carried the enemy away from 0, so the blade is placed relative to where it is
  // now.
  w.Build(Toucher("Weapon", x + 0.6f, 0));
  w.Step();
  ASSERT_TRUE(z->isHit);
  EXPECT_EQ(run->GetGenericBinding(moving), nullptr);
  EXPECT_EQ(run->GetGenericBinding(idle), nullptr);
  // Both baselines are taken after the striking step, so movement within that step does not count
  // against the enemy.
  const double struckAt = run->time();
  const float xStruck = enemy->transform().localPosition().x;
  w.Step(25);
  EXPECT_TRUE(run->isPlaying());
  EXPECT_GT(run->time(), struckAt + 0.4) << "the run's timeline plays on";
  EXPECT_FLOAT_EQ(enemy->transform().localPosition().x, xStruck) << "but no longer moves it";
}

TEST(ZorTargetEnemyTest, AStruckEnemySinksToTheFloorFromAboveOrBelow) {
  struct Case {
    float y;
    int minSteps, maxSteps;  // after the striking step
  };
  // From below the floor the striking step already puts it there; from above it takes about a
  // second of game time.
  for (const Case c : {Case{-2.0f, 0, 0}, Case{3.0f, 20, 50}}) {
    SCOPED_TRACE(c.y);
    World w;
    GameObject* enemy = BuildEnemy(w, true, false, false, c.y);
    // The odd x and z show that sinking changes y alone. The blade's 0.85 is this x plus the usual
    // 0.6.
    enemy->transform().setLocalPosition({0.25f, c.y, 0.5f});
    w.Build(Toucher("Weapon", 0.85f, c.y));
    w.Step();
    ASSERT_TRUE(enemy->GetComponent<ZorTargetEnemy>()->isHit);
    const float struckAt = enemy->transform().localPosition().y;
    int frames = 0;
    float previous = struckAt;
    // The exact comparison works because the sinking ends on kFloorY itself, not near it. The
    // limit of 200 keeps a failure from looping forever.
    while (enemy->transform().localPosition().y != ZorTargetEnemy::kFloorY && frames < 200) {
      w.Step();
      ++frames;
      if (c.y > 0) {
        EXPECT_LE(enemy->transform().localPosition().y, previous);
      }
      previous = enemy->transform().localPosition().y;
    }
    EXPECT_LE(frames, c.maxSteps);
    EXPECT_GE(frames, c.minSteps);
    EXPECT_FLOAT_EQ(enemy->transform().localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(enemy->transform().localPosition().z, 0.5f);
    // Further steps must not carry the enemy past the floor.
    w.Step(5);
    EXPECT_FLOAT_EQ(enemy->transform().localPosition().y, ZorTargetEnemy::kFloorY);
  }
}
