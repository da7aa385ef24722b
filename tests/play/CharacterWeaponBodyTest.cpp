#include <gtest/gtest.h>

#include "platform/physics/Rigidbody2D.h"
#include "play/PlayHooks.h"
#include "play/ZorHooks.h"
#include "play/ZorWeapon.h"
#include "support/RunFixture.h"

namespace {

// With the character in the scene, a weapon built from a stroke carries the player's weapon
// body, so throw markers, walls and shields act on it.
TEST(CharacterWeaponBodyTest, TheDrawnWeaponBecomesThePlayersWeapon) {
  testing_support::RunWorld w;
  ASSERT_TRUE(PlayHooks::weaponBehaviour);
  auto* root = w.h.scene().CreateGameObject("weapon_root");
  auto* rigid = root->AddComponent<platform::Rigidbody2D>();
  rigid->setIsKinematic(true);
  PlayHooks::weaponBehaviour(*root, *rigid, true);

  auto* weapon = root->GetComponent<ZorWeapon>();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->rigid.get(), rigid);
  EXPECT_TRUE(weapon->handTriggered);
  EXPECT_EQ(weapon->Id, 0);

  ZorHooks::weaponThrow.Invoke(1, 45, 7.5f, 15);
  EXPECT_TRUE(rigid->isKinematic()) << "a marker for enemy weapons leaves it in the hand";
  ZorHooks::weaponThrow.Invoke(0, 45, 7.5f, 15);
  EXPECT_FALSE(rigid->isKinematic()) << "a throw marker with Id 0 releases it";
}

}  // namespace
