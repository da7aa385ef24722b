#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// The navigation and retry actions in one place, for the buttons of screens and popups (the
// instance operations) and for code (the static ones); both forms behave the same. Retries with
// a hint charge the hint here first. Holds no state.
class StateHelper final : public platform::Component {
 public:
  // Retries; counts a retry after a hint when a hint was taken for this level.
  void Retry() { RetryStatic(); }
  static void RetryStatic();
  void RetryAdBonus() { RetryStatic(); }
  // Retries with a hint from the stock; false (and nothing changes) when there is none.
  static bool RetryUseHint();
  // Retries with a hint bought with gold ("SHOP603" on sale, else "SHOP604"); false with the
  // gold-shortage overlay when the gold does not reach the price.
  static bool RetryUseHintGold(bool isSale);
  // Retries with the hint an advertisement has paid for.
  static void RetryUseHintAD();
  void NextLevel() { NextLevelStatic(); }
  static void NextLevelStatic();
  void GotoReady();
  // The main menu's continue button: the last opened stage's ready screen.
  void GotoReadyHome();
  void GotoHome() { GotoHomeStatic(); }
  static void GotoHomeStatic();
  void GotoGoldShop() { GotoGoldShopStatic(); }
  // Selects the shop's first tab (through OnSelectShopTab) and shows the shop.
  static void GotoGoldShopStatic();
  // Asks the shop screen to select a tab (argument: the tab index); the screen listens.
  static platform::Event<int> OnSelectShopTab;
  void ClosePopup();
  void OpenPause() { OpenPauseStatic(); }
  static void OpenPauseStatic();
  void OpenPopup(int idx);
  void Button_Play_15();
  void Button_Play_20();
  void SetPlaySpeed_10() { SetPlaySpeed(1); }
  void SetPlaySpeed_15() { SetPlaySpeed(1.5f); }
  void SetPlaySpeed_20() { SetPlaySpeed(2); }
  void TestStop();
  void TestStart();
  // Shares the invitation text and the share link through the share sheet.
  static void ShareStatic();
  // The invitation: the localised "SHARE_01", a line break, then the share link (a setting).
  static std::string ShareText();
  // The title of the share sheet's app chooser.
  static constexpr const char* kShareTitle = "Select App To Share With";
  static void PrologueEndStatic();
  void OpenIngameGoldShop();
  void CloseTutorial();

 private:
  static void SetPlaySpeed(float speed);
  // The run's timeline has ended (or there is no run).
  static bool IsStopped();
};
