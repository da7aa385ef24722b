#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "economy/MotionSelector.h"
#include "flow/MainManager.h"
#include "flow/Popup.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/skeleton/AnimationState.h"
#include "play/CharacterControl.h"
#include "play/LevelManager.h"
#include "play/MasterControl.h"
#include "profile/PlayerData.h"
#include "support/Harness.h"
#include "support/RealMainScene.h"

class ZorObject;

namespace testing_support {

// The shipped character rig beside a bare main flow controller (only its popup slot), on a
// settled profile, playing the test levels of "LevelData_Run". Targets are stand-in handles:
// the session only stores and compares them.
class RunWorld {
 public:
  RunWorld() {
    SettleProfile(h);
    PlayerData::Instance().gold = 0;
    MotionSelector::Init();

    rig = platform::AssetStore::Instance().Instantiate("Character");
    character = rig->FindChild("Character")->GetComponent<CharacterControl>();
    character->levelData = platform::AssetReference("LevelData_Run");

    auto* mainGo = h.scene().Attach(std::make_unique<platform::GameObject>("MainManager"));
    main = mainGo->AddComponent<MainManager>();
    main->popupRefs = {{},
                       {},
                       {},
                       {},
                       {},
                       platform::AssetReference("popup_result_success"),
                       platform::AssetReference("popup_result_fail")};
    main->characterControl = &character->gameObject();
    h.RunFrame();
  }

  // Starts a run of `level` the way the flow does.
  void StartRun(int level, bool preview = false) {
    main->currentLevel = level;
    main->ChangeState(State::InGame);
    LevelManager::Init(preview);
    character->CreateTimeLine(level);
  }

  // A stand-in target handle (never dereferenced).
  ZorObject* Target(int i) { return reinterpret_cast<ZorObject*>(&targets_[i]); }

  // The popup on screen (None when the slot is empty).
  Popup popup() const { return main->currentPopupGo ? main->currentPopupIdx : Popup::None; }
  std::string track0() {
    auto* e = character->spineBody->state()->GetCurrent(0);
    return e ? e->animationName() : "";
  }
  bool RunUntilOver(int maxFrames = 1200) {
    return h.RunUntil([] { return LevelManager::isGameOver; }, maxFrames);
  }

  // An inactive weapon template in the hand, as the weapon builder leaves it: a kinematic blade
  // `length` long along the hand's x axis, tagged as the player's weapon.
  platform::GameObject* GiveWeaponTemplate(float length = 0) {
    auto* slot = character->weaponRoot.get();
    auto* weapon = slot->AddChild(std::make_unique<platform::GameObject>("weapon_template"));
    weapon->SetActive(false);
    if (length > 0) {
      weapon->setTag("Weapon");
      auto* body = weapon->AddComponent<platform::Rigidbody2D>();
      body->setBodyType(platform::RigidbodyType2D::Kinematic);
      body->setUseFullKinematicContacts(true);
      auto* blade = weapon->AddComponent<platform::BoxCollider2D>();
      blade->setSize({length, 0.12f});
      blade->setOffset({length / 2, 0});
    }
    character->weaponGo = weapon;
    return weapon;
  }

  Harness h;
  platform::GameObject* rig = nullptr;
  CharacterControl* character = nullptr;
  MainManager* main = nullptr;
  // Stars in flight to the HUD (the session's count).
  int& waitingStar = LevelManager::waitingStar;

 private:
  std::array<char, 8> targets_{};
};

class RunFixture : public ::testing::Test, public RunWorld {};

}  // namespace testing_support
