#include <gtest/gtest.h>

#include "platform/physics/Rigidbody2D.h"
#include "play/WeaponBuilder.h"
#include "play/WeaponThrowMarkerReceiver.h"
#include "play/ZorWeapon.h"
#include "support/RunFixture.h"

namespace {

// A weapon built from a stroke carries the player's weapon body, so throw markers, walls and
// shields act on it; the character in the scene takes it into its hand.
TEST(CharacterWeaponBodyTest, TheDrawnWeaponBecomesThePlayersWeapon) {
  testing_support::RunWorld w;
  WeaponBuilder::Stroke stroke;
  stroke.points = {{0, 0}, {0, 200}};
  stroke.handTriggered = true;
  auto* root = WeaponBuilder::Build(stroke);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(w.character->currentWeapon.get(), root);
  ASSERT_TRUE(w.character->weaponGo);
  auto* rigid = root->GetComponent<platform::Rigidbody2D>();

  auto* weapon = root->GetComponent<ZorWeapon>();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->rigid.get(), rigid);
  EXPECT_TRUE(weapon->handTriggered);
  EXPECT_EQ(weapon->Id, 0);

  WeaponThrowMarker marker;
  marker.Id = 1;
  WeaponThrowMarkerReceiver::onReceive.Invoke(marker);
  EXPECT_TRUE(rigid->isKinematic()) << "a marker for enemy weapons leaves it in the hand";
  marker.Id = 0;
  WeaponThrowMarkerReceiver::onReceive.Invoke(marker);
  EXPECT_FALSE(rigid->isKinematic()) << "a throw marker with Id 0 releases it";
}

}  // namespace
