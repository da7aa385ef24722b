/*
 * Loads the character skeleton through the asset store and looks up by name the animations, bone,
 * skin and ten idle references it must have.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/skeleton/AnimationReferenceAsset.h"
#include "platform/skeleton/SkeletonData.h"
#include "support/Harness.h"

using platform::AnimationReferenceAsset;
using platform::AssetStore;
using platform::SkeletonData;

// The shipped stand-in character carries every animation the game names and the ten idle
// motion references the motion pools load.
TEST(TestCharacterContentTest, HasTheAnimationsAndIdleReferencesTheGameUses) {
  testing_support::Harness harness;
  auto& store = AssetStore::Instance();
  auto data = store.Load<SkeletonData>("Skeleton_TestCharacter");
  for (const char* name : {"basic/idle_01", "basic/walk_01", "basic/run_01", "basic/down_01",
                           "basic/down_idle_01", "basic/failed_01", "basic/win_01"})
    EXPECT_NE(data->FindAnimation(name), nullptr) << name;
  // A missing bone comes back as -1, while the skin and animation lookups return null.
  EXPECT_NE(data->FindBone("hand"), -1);
  EXPECT_NE(data->FindSkin("default"), nullptr);
  for (int i : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15}) {
    char key[32];
    // Zero-padded to two digits: 1 gives "basic_idle_event_01" and 15 gives "basic_idle_event_15".
    std::snprintf(key, sizeof key, "basic_idle_event_%02d", i);
    auto ref = store.Load<AnimationReferenceAsset>(key);
    EXPECT_EQ(ref->name, key);
    // Catches a reference that loads but names an animation the skeleton lacks.
    EXPECT_NE(data->FindAnimation(ref->animationName), nullptr) << key;
  }
}
