/*
 * Checks that the shipped character rig, its skeleton, the shop list and the levels agree with
 * each other. Each test sets up a Harness first and then loads the real assets through the shared
 * AssetStore. Names are followed from where they are used, such as motion keys, shop entries and
 * timeline clips, to the skeleton that must contain them. Where a loop checks only entries it
 * recognises, a count or flag afterwards makes sure that it found some.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/MotionSelector.h"
#include "platform/assets/AssetStore.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider2D.h"
#include "platform/skeleton/BoneFollower.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/SkeletonAnimationStateClip.h"
#include "platform/timeline/TimelineAsset.h"
#include "play/CharacterControl.h"
#include "play/LevelData.h"
#include "play/MasterControl.h"
#include "play/ZorPlayerBody.h"
#include "play/ZorTargetEnemy.h"
#include "profile/PlayerData.h"
#include "schema/ShopDataList.h"
#include "support/Harness.h"

namespace {

using platform::AssetStore;

// The shipped character rig: what the run and the level end expect of it.
TEST(CharacterContentTest, RigHasTheFigureHandSlotBodyCamerasAndMaster) {
  testing_support::Harness h;
  // The asset's root and the figure inside it are separate objects; CharacterControl sits on the
  // child named Character.
  auto* rig = AssetStore::Instance().Instantiate("Character");
  auto* go = rig->FindChild("Character");
  ASSERT_NE(go, nullptr);
  auto* c = go->GetComponent<CharacterControl>();
  ASSERT_NE(c, nullptr);
  // The control's references must point at the components on its own object, not at another
  // figure's or at nothing.
  EXPECT_EQ(c->spineBody.get(), go->GetComponent<platform::SkeletonAnimation>());
  EXPECT_EQ(c->director.get(), go->GetComponent<platform::PlayableDirector>());
  ASSERT_TRUE(c->weaponRoot);
  EXPECT_EQ(c->weaponRoot->tag(), "WeaponSlot");
  auto* follower = c->weaponRoot->GetComponent<platform::BoneFollower>();
  ASSERT_NE(follower, nullptr);
  // The weapon slot takes its place from the bone called "hand", so renaming that bone in the
  // skeleton would leave the slot without its bone. The next check ties it to the same skeleton
  // the control animates.
  EXPECT_EQ(follower->boneName, "hand");
  EXPECT_EQ(follower->skeletonAnimation.get(), c->spineBody.get());
  auto* body = go->FindChild("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->GetComponent<ZorPlayerBody>(), nullptr);
  ASSERT_NE(body->GetComponent<platform::Collider2D>(), nullptr);
  // The body's collider has to be a trigger: it reports contact without pushing anything.
  EXPECT_TRUE(body->GetComponent<platform::Collider2D>()->isTrigger());
  ASSERT_TRUE(c->vcamCenter && c->vcamRunning);
  // In the rig as shipped the centre camera ranks one above the running one, 10 to 9.
  EXPECT_EQ(c->vcamCenter->priority, 10);
  EXPECT_EQ(c->vcamRunning->priority, 9);
  ASSERT_TRUE(c->masterControl);
  EXPECT_FLOAT_EQ(c->masterControl->transform().localPosition().x, -4);
  // The loop goes over pointers so that the four timeline references are not copied. Load throws
  // for an address it cannot read, and the address is printed to show which one failed.
  for (auto* t : {&c->masterControl->startGame, &c->masterControl->successGameEnd,
                  &c->masterControl->failedGameEnd, &c->masterControl->idleLoop})
    EXPECT_NO_THROW(platform::TimelineAsset::Load(t->address())) << t->address();
}

// Every animation the code and the timelines name, the motions the shop sells and a skin for
// every skin entry of the catalogue.
TEST(CharacterContentTest, SkeletonCarriesTheNamedAnimationsShopMotionsAndSkins) {
  testing_support::Harness h;
  auto data = AssetStore::Instance().Load<platform::SkeletonData>("Skeleton_Character");
  for (const char* name :
       {"basic/idle_01", "basic/walk_01", "basic/run_01", "basic/stab_01", "basic/swing_01",
        "basic/down_01", "basic/down_idle_01", "basic/failed_01", "basic/win_01"})
    EXPECT_NE(data->FindAnimation(name), nullptr) << name;
  // Goes the same way as the game's data: the key loads a reference asset, and the name inside
  // that asset, not the key, must exist in the skeleton.
  for (const char* key : MotionSelector::AnimRefKeys()) {
    auto ref = AssetStore::Instance().Load<platform::AnimationReferenceAsset>(key);
    EXPECT_NE(data->FindAnimation(ref->animationName), nullptr) << key;
  }
  auto list = AssetStore::Instance().Load<ShopDataList>("shoplist");
  int motions = 0, skins = 0;
  for (const auto& entry : list->shopDatas) {
    // item_key and item_value are parallel lists: the value at i belongs to the key at i.
    for (size_t i = 0; i < entry.item_key.size(); ++i) {
      const std::string& key = entry.item_key[i];
      const std::string& value = entry.item_value[i];
      // rfind with position 0 looks only at the start of the text, so this is a prefix test.
      if (value.rfind("SHOP", 0) == 0) continue;  // a bundle naming other entries
      // The shop stores motion names without their folder: a value of win_01 is looked up as
      // basic/win_01. Skin names are looked up as they stand.
      if (key == "M_win" || key == "M_idle") {
        ++motions;
        EXPECT_NE(data->FindAnimation("basic/" + value), nullptr) << entry.Id;
      } else if (key == "Skin") {
        ++skins;
        EXPECT_NE(data->FindSkin(value), nullptr) << entry.Id;
      }
    }
  }
  // Without these two counts, a renamed key or an empty shop list would let the test pass with
  // nothing checked.
  EXPECT_GT(motions, 0);
  EXPECT_GT(skins, 0);
}

// The player's idle motion fills a level's opening idle clip and its win motion the level end:
// each idle motion ends inside every level's opening, and no level moves the sword with an idle
// or win motion (changing one would change where the level's sword goes).
TEST(CharacterContentTest, IdleMotionsFitTheOpeningAndLevelsKeepTheirOwnMotions) {
  testing_support::Harness h;
  auto data = AssetStore::Instance().Load<platform::SkeletonData>("Skeleton_Character");
  // Collects each motion that could be the player's: the default win, every idle the selector
  // offers and every win the shop sells. It is a set because the same motion can come from more
  // than one source.
  std::set<std::string> playerMotions = {"basic/win_01"};
  for (const char* key : MotionSelector::AnimRefKeys())
    playerMotions.insert(
        AssetStore::Instance().Load<platform::AnimationReferenceAsset>(key)->animationName);
  for (const auto& entry : AssetStore::Instance().Load<ShopDataList>("shoplist")->shopDatas)
    for (size_t i = 0; i < entry.item_key.size(); ++i)
      if (entry.item_key[i] == "M_win") playerMotions.insert("basic/" + entry.item_value[i]);

  // The opening must hold whichever idle the player chose, so levels are measured against the
  // longest one.
  float longestIdle = 0;
  for (const char* key : MotionSelector::AnimRefKeys()) {
    const auto& name =
        AssetStore::Instance().Load<platform::AnimationReferenceAsset>(key)->animationName;
    // Stops here on an unknown name, since the next line reads the duration through the pointer.
    ASSERT_NE(data->FindAnimation(name), nullptr) << name;
    longestIdle = std::max(longestIdle, data->FindAnimation(name)->duration);
  }
  const auto levels = LevelData::Load();
  ASSERT_FALSE(levels->levelData.empty());
  for (const auto& record : levels->levelData) {
    auto timeline = platform::TimelineAsset::Load(record.timeline.address());
    bool opening = false;
    for (const auto& track : timeline->GetOutputTracks()) {
      for (const auto& clip : track->GetClips()) {
        auto* state = clip.asset_as<platform::SkeletonAnimationStateClip>();
        // Clips of another kind give null, and a clip may carry no animation; neither says
        // anything about the player's motions.
        if (!state || !state->animationReference) continue;
        const auto& ref = *state->animationReference;
        // The opening clip is known by the name of its reference asset, not by the animation that
        // asset holds. It is the one clip allowed to show a player's motion, so only the other
        // branch checks against playerMotions.
        if (ref.name.rfind("basic_idle_event", 0) == 0) {
          opening = true;
          // The margin of 0.001 allows for rounding in the stored lengths: an idle of 2.0005 still
          // fits a clip of 2.
          EXPECT_GE(clip.duration + 1e-3, longestIdle) << record.timeline.address();
        } else {
          EXPECT_EQ(playerMotions.count(ref.animationName), 0u)
              << record.timeline.address() << " plays " << ref.animationName;
        }
      }
    }
    // A level with no opening clip would otherwise skip the length check unnoticed.
    EXPECT_TRUE(opening) << record.timeline.address();
  }
}

// Villains wear a skin of the figure that the shop does not sell: a player's bought look is never
// the look of the figures to strike.
TEST(CharacterContentTest, VillainsWearALookThePlayerCannotBuy) {
  testing_support::Harness h;
  auto data = AssetStore::Instance().Load<platform::SkeletonData>("Skeleton_Character");
  // Takes the first value of each entry in the Skin category; entries with no values are passed
  // over, as front() on an empty list is undefined.
  std::set<std::string> sold;
  for (const auto& entry : AssetStore::Instance().Load<ShopDataList>("shoplist")->shopDatas)
    if (entry.Category == ShopCategory::Skin && !entry.item_value.empty())
      sold.insert(entry.item_value.front());
  int villains = 0;
  for (const auto& record : LevelData::Load()->levelData) {
    auto* level = AssetStore::Instance().Instantiate(record.levelPrefab.address());
    ASSERT_NE(level, nullptr) << record.levelPrefab.address();
    for (auto* enemy : level->GetComponentsInChildren<ZorTargetEnemy>(true)) {
      auto* figure = enemy->gameObject().GetComponent<platform::SkeletonAnimation>();
      // Enemies without a skeleton, or drawn with a different one, cannot be mistaken for the
      // player and are not counted.
      if (!figure || figure->skeletonData.address() != "Skeleton_Character") continue;
      ++villains;
      // The skin must also exist: a misspelt name is not sold either, so the check below alone
      // would let it through.
      EXPECT_NE(data->FindSkin(figure->initialSkinName), nullptr) << record.levelPrefab.address();
      EXPECT_EQ(sold.count(figure->initialSkinName), 0u)
          << record.levelPrefab.address() << " dresses a villain as the shop's "
          << figure->initialSkinName;
    }
  }
  // Guards against the filter above rejecting every enemy, which would make the test pass without
  // looking at one.
  EXPECT_GT(villains, 0);
}

}  // namespace
