/*
 * Draws one stage button from its level index and starts that level when tapped. The look depends
 * on StageList::lastOpenStage, which must be set before cells are configured, and on the stars
 * stored in the profile. An accepted tap hands the level to MainManager, while a static guard
 * turns away taps on every stage button until a short coroutine clears it.
 */
#include "screens/StageCell.h"

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "screens/StageList.h"

PLATFORM_REGISTER_COMPONENT(StageCell);

std::shared_ptr<const platform::Sprite> StageCell::starOn, StageCell::starOff;
bool StageCell::isClicked = false;

namespace {
constexpr const char* kStarFilled = "popup_result_star_filled_136";
constexpr const char* kStarEmpty = "popup_result_star_empty_136";
void ResetStageCellStatics() { StageCell::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetStageCellStatics);
}  // namespace

void StageCell::ResetStatics() {
  starOn.reset();
  starOff.reset();
  isClicked = false;
}

void StageCell::Awake() {
  if (btn) clickListener_ = btn->onClick.Add([this] { OnClick(); });
  // The first button to wake loads the pictures; later ones find the shared pointers set.
  if (!starOn) starOn = platform::Sprite::Load(kStarFilled);
  if (!starOff) starOff = platform::Sprite::Load(kStarEmpty);
}

void StageCell::OnDestroy() {
  if (btn) btn->onClick.Remove(clickListener_);
}

void StageCell::ConfigureCell(int index) {
  levelIndex = index;
  if (stageNum) stageNum->SetText(std::to_string(index + 1));
  const int last = StageList::lastOpenStage;
  // With lastOpenStage 4, index 3 is cleared, index 4 (shown as "5") is the last open one and
  // index 5 is locked.
  if (anim)
    anim->Play(index > last    ? "btn_stageitem_lock"
               : index == last ? "btn_stageitem_lastopen"
                               : "btn_stageitem_clear");
  const auto stars = PlayerData::Instance().GetStar(index);
  int won = 0;
  // Only the number of stars counts, not which ones: flags false, true, true give 2 and fill the
  // two left images.
  for (int i = 0; i < 3; ++i) won += stars[i] ? 1 : 0;
  for (size_t i = 0; i < star.size(); ++i)
    if (auto* image = star[i].get()) image->SetSprite(static_cast<int>(i) < won ? starOn : starOff);
}

void StageCell::OnClick() {
  if (levelIndex < 0 || levelIndex > StageList::lastOpenStage) return;
  if (isClicked) return;
  MainManager* main = MainManager::instance.get();
  // Tested before the guard is set, since without a controller nothing would run the coroutine
  // that clears it.
  if (!main) return;
  isClicked = true;
  // Set before the state change, so whatever that change starts already sees the chosen level.
  main->currentLevel = levelIndex;
  main->ChangeState(State::InGameReady);
  // The popup holding this button closes now, so the controller (which outlives it) runs the
  // wait that releases the guard.
  main->StartCoroutine(ReleaseClickGuard());
}

platform::Coroutine StageCell::ReleaseClickGuard() {
  // Real time passes even while the game's time scale is 0, so the guard cannot stay set during a
  // pause.
  co_await platform::Wait::Realtime(0.1);
  isClicked = false;
}
