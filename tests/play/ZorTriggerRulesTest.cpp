/*
 * Checks, row by row, which tags each kind of level object reacts to and what the reaction leaves
 * behind. A row names an object kind, the tag that touches it and whether the level is over or in
 * preview; ObjectPrefab turns the kind into a prefab at the origin. The loop builds it in a new
 * World, puts a Toucher over it and runs one Step. It then compares sounds, activity, removals,
 * level ends and LevelManager's static flags with the rest of the row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelObjectScene.h"
#include "play/ZorProtect.h"
#include "play/ZorTargetItem.h"

using namespace platform;
using namespace objects_test;

namespace {

// The object kinds a row can name. A new one needs a case in ObjectPrefab, and if it counts as a
// target, the final check in the loop has to know it as well.
enum class Obj {
  Target,
  Star,
  Protect,
  KillingProtect,
  Device,
  PlayerBody,
  Breakable,
  BreakableProtect
};

json ObjectPrefab(Obj o) {
  switch (o) {
    case Obj::Target:
      return Solid("Apple", 0, 0, true, {{{"type", "ZorTargetItem"}, {"targetType", "Apple"}}});
    // STAR_2 belongs to StarArray index 1, the entry that the loop reads for the star column.
    case Obj::Star:
      return Solid("Star", 0, 0, true, {{{"type", "ZorTargetItem"}, {"targetType", "STAR_2"}}});
    case Obj::Protect:
      return Solid("Vase", 0, 0, true, {{{"type", "ZorProtect"}}});
    case Obj::KillingProtect:
      // Sound 4 replaces the default 9 seen in the plain protected rows, so the friend's row also
      // proves that the authored audioID is used.
      return Solid("Friend", 0, 0, true,
                   {{{"type", "ZorProtect"}, {"isPlayerKill", true}, {"audioID", 4}}});
    case Obj::Device:
      return Solid("Box", 0, 0, true, {{{"type", "ZorDevice"}}});
    case Obj::PlayerBody:
      return Solid("Body", 0, 0, true, {{{"type", "ZorPlayerBody"}}});
    case Obj::Breakable:
      return Solid("Pot", 0, 0, true, {{{"type", "BreakableItem"}}});
    case Obj::BreakableProtect:
      return Solid("Urn", 0, 0, true, {{{"type", "BreakableItem"}, {"itemType", "PROTECT"}}});
  }
  // Reached only by a value outside the enum. The switch has no default, which lets the compiler
  // warn when a new kind is left out.
  return {};
}

// Rows fill this by position, so the order of the members is part of the table: two swapped bools
// would still compile and quietly test something else. The first five members set up the scene,
// the others are expectations.
struct TriggerCase {
  const char* name;
  Obj object;
  const char* otherTag;
  bool over;
  bool preview;
  // Expected afterwards:
  std::vector<int> sounds;
  bool active;
  int removed;                 // OnRemoved events
  std::vector<LevelEnd> ends;  // level-end calls (success, killed)
  // Not the same as a failed level: a BreakableItem of type PROTECT ends the level as failed, yet
  // this stays false.
  bool protectDestroyed;       // LevelManager.isProtectDestroy
  bool star;                   // StarArray entry 1
};

}  // namespace

TEST(ZorTriggerRulesTest, TriggerRulesOfTargetsStarsProtectedObjectsDevicesBodyAndBreakables) {
  using O = Obj;
  const LevelEnd failed{false, false}, killed{false, true};
  // The rows show that the tags are not interchangeable. Targets and stars answer Weapon and
  // Weapon_s; protected objects answer Weapon, Enemy and Enemy_s but not Weapon_s; devices answer
  // plain Weapon and Enemy; the body answers Enemy and Enemy_s; breakables answer Weapon alone. An
  // ended level stops the reaction in every row that sets it. Preview stops targets, protected
  // objects and the body, but a breakable still breaks.
  const std::vector<TriggerCase> cases = {
      // name, object, other, over, preview, sounds, active, removed, ends, protect, star
      {"target, weapon", O::Target, "Weapon", false, false, {7}, false, 1, {}, false, false},
      {"target, Weapon_s", O::Target, "Weapon_s", false, false, {7}, false, 1, {}, false, false},
      {"target, enemy", O::Target, "Enemy", false, false, {}, true, 0, {}, false, false},
      {"target, weapon, over", O::Target, "Weapon", true, false, {}, true, 0, {}, false, false},
      {"target, weapon, preview", O::Target, "Weapon", false, true, {}, true, 0, {}, false, false},
      {"star, weapon", O::Star, "Weapon", false, false, {18}, false, 0, {}, false, true},
      {"star, Weapon_s", O::Star, "Weapon_s", false, false, {18}, false, 0, {}, false, true},
      {"star, Enemy_s", O::Star, "Enemy_s", false, false, {}, true, 0, {}, false, false},
      {"star, weapon, over", O::Star, "Weapon", true, false, {}, true, 0, {}, false, false},
      {"protected, weapon",
       O::Protect,
       "Weapon",
       false,
       false,
       {9},
       false,
       0,
       {failed},
       true,
       false},
      {"protected, enemy", O::Protect, "Enemy", false, false, {9}, false, 0, {failed}, true, false},
      {"protected, Enemy_s",
       O::Protect,
       "Enemy_s",
       false,
       false,
       {9},
       false,
       0,
       {failed},
       true,
       false},
      {"protected, Weapon_s", O::Protect, "Weapon_s", false, false, {}, true, 0, {}, false, false},
      {"protected, weapon, over", O::Protect, "Weapon", true, false, {}, true, 0, {}, false, false},
      {"protected, weapon, preview",
       O::Protect,
       "Weapon",
       false,
       true,
       {},
       true,
       0,
       {},
       false,
       false},
      {"protected friend, enemy",
       O::KillingProtect,
       "Enemy",
       false,
       false,
       {4},
       false,
       0,
       {killed},
       true,
       false},
      {"device, weapon", O::Device, "Weapon", false, false, {11}, false, 0, {}, false, false},
      {"device, enemy", O::Device, "Enemy", false, false, {11}, false, 0, {}, false, false},
      {"device, Weapon_s", O::Device, "Weapon_s", false, false, {}, true, 0, {}, false, false},
      {"device, enemy, over", O::Device, "Enemy", true, false, {}, true, 0, {}, false, false},
      {"body, enemy", O::PlayerBody, "Enemy", false, false, {9}, true, 0, {killed}, false, false},
      {"body, Enemy_s",
       O::PlayerBody,
       "Enemy_s",
       false,
       false,
       {9},
       true,
       0,
       {killed},
       false,
       false},
      {"body, weapon", O::PlayerBody, "Weapon", false, false, {}, true, 0, {}, false, false},
      {"body, Weapon_s", O::PlayerBody, "Weapon_s", false, false, {}, true, 0, {}, false, false},
      {"body, enemy, over", O::PlayerBody, "Enemy", true, false, {}, true, 0, {}, false, false},
      {"body, enemy, preview", O::PlayerBody, "Enemy", false, true, {}, true, 0, {}, false, false},
      {"breakable, weapon", O::Breakable, "Weapon", false, false, {}, false, 0, {}, false, false},
      {"breakable, weapon, preview",
       O::Breakable,
       "Weapon",
       false,
       true,
       {},
       false,
       0,
       {},
       false,
       false},
      {"breakable, Weapon_s",
       O::Breakable,
       "Weapon_s",
       false,
       false,
       {},
       true,
       0,
       {},
       false,
       false},
      {"breakable, weapon, over",
       O::Breakable,
       "Weapon",
       true,
       false,
       {},
       true,
       0,
       {},
       false,
       false},
      {"breakable protected, weapon",
       O::BreakableProtect,
       "Weapon",
       false,
       false,
       {},
       false,
       0,
       {failed},
       false,
       false},
      {"breakable protected, enemy",
       O::BreakableProtect,
       "Enemy",
       false,
       false,
       {},
       true,
       0,
       {},
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Counted from before the world is made: its objects are removed when it goes.
    int removed = 0;
    World w;
    LevelManager::isPreview = c.preview;
    // The end made here must not show up in w.ends, because the rows with over set expect that
    // list to be empty.
    if (c.over) w.EndLevel();
    // Added before the object is built and counting every removal, so one reported too early or
    // for the wrong object would fail the row too.
    LevelManager::OnRemoved.Add([&](ZorObject*) { ++removed; });
    GameObject* object = w.Build(ObjectPrefab(c.object), w.level);
    w.Build(Toucher(c.otherTag, 0.6f, 0));
    w.Step();

    EXPECT_EQ(w.sounds, c.sounds);
    EXPECT_EQ(object->activeSelf(), c.active);
    EXPECT_EQ(removed, c.removed);
    // The sizes must agree before the loop below indexes w.ends by the row's length.
    ASSERT_EQ(w.ends.size(), c.ends.size());
    for (size_t i = 0; i < c.ends.size(); ++i) {
      EXPECT_EQ(w.ends[i].isSuccess, c.ends[i].isSuccess);
      EXPECT_EQ(w.ends[i].killed, c.ends[i].killed);
    }
    EXPECT_EQ(LevelManager::isProtectDestroy, c.protectDestroyed);
    EXPECT_EQ(LevelManager::StarArray[1], c.star);
    // Stars and breakables never count as targets; a struck target no longer does.
    const bool counts = c.object == O::Target && c.removed == 0;
    // For example, "target, weapon" has one removal and leaves 0, while "target, enemy" has none
    // and leaves 1. The other kinds give 0 whatever happened to them.
    EXPECT_EQ(LevelManager::CheckLeftItem(), counts ? 1 : 0);
  }
}
