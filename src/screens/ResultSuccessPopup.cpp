/*
 * Drives the success screen from the results in LevelManager's statics: gold, stars, the stroke's
 * solution code and the buttons that lead on. Home, next and retry pass through the review check
 * and navigate only when it answers false. Sharing is split with ResultSharePopup: this side sets
 * isShareActive and creates the popup or calls its Capture, that side clears the flag and reports
 * the saved file through onShared. The listener for that event lives from OnEnable to OnDisable,
 * the popup instance until OnDestroy.
 */
#include "screens/ResultSuccessPopup.h"

#include <string>

#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneApi.h"
#include "platform/core/StaticReset.h"
#include "platform/l10n/Localization.h"
#include "platform/services/Clipboard.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"
#include "play/SolutionCode.h"
#include "screens/ResultSharePopup.h"
#include "services/AnalyticsEventManager.h"
#include "services/InAppReviewManager.h"

PLATFORM_REGISTER_COMPONENT(ResultSuccessPopup);

bool ResultSuccessPopup::isShareActive = false;

namespace {
constexpr int kLevelWithReview = 9;
// The flag is static and outlives the popup, so without this reset a share cut short would keep
// the button blocked.
void ResetResultSuccessStatics() { ResultSuccessPopup::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetResultSuccessStatics);
}  // namespace

void ResultSuccessPopup::Awake() {
  if (btnHome) btnHome->onClick.Add([this] { OnHome(); });
  if (btnNext) btnNext->onClick.Add([this] { OnNext(); });
  if (btnRetry) btnRetry->onClick.Add([this] { OnRetry(); });
  if (btnShare) btnShare->onClick.Add([this] { OnShare(); });
  if (btnCopyCode) btnCopyCode->onClick.Add([this] { OnCopyCode(); });
}

void ResultSuccessPopup::Start() {
  if (!popupAnim) popupAnim = gameObject().GetComponent<platform::Animator>();
  // A zero-length update applies the animator's first pose now instead of at its next step.
  if (popupAnim) popupAnim->Update(0.0f);
  // The back handler is static and can outlast this popup, so it holds a checked Ref and not a
  // bare this.
  platform::Ref<ResultSuccessPopup> self(this);
  MainManager::pressBack = [self] {
    if (auto* me = self.get()) me->OnHome();
  };
  if (rewardGold) rewardGold->SetText("X " + std::to_string(LevelManager::rewardGold));
  StartCoroutine(StarAnimation());
}

// Stars fill from the left by count, not by which goal earned them. With origin {no, no, yes} and
// now {yes, no, yes}, star and starNew are both 1: the first star is lit at once and the second
// pops in after the end state.
platform::Coroutine ResultSuccessPopup::StarAnimation() {
  int star = 0, starNew = 0;
  for (int i = 0; i < 3; ++i) {
    if (LevelManager::StarArray[i] && LevelManager::StarArrayOrigin[i]) star += 1;
    if (LevelManager::StarArray[i] != LevelManager::StarArrayOrigin[i]) starNew += 1;
  }
  for (size_t i = 0; i < starAnim.size() && i < 3; ++i)
    if (starAnim[i]) starAnim[i]->SetTrigger(static_cast<int>(i) < star ? "on" : "off");
  if (popupAnim) {
    // The wait is built before the co_await: a lambda temporary inside a co_await expression is
    // destroyed twice by this compiler.
    auto reached =
        platform::Wait::Until([anim = popupAnim] { return !anim || anim->IsInState(kEndState); });
    co_await reached;
  }
  for (int k = 0; k < starNew; ++k) {
    const size_t i = static_cast<size_t>(star + k);
    if (i < starAnim.size() && starAnim[i]) starAnim[i]->SetTrigger("action");
    co_await platform::Wait::Seconds(kStarStepSeconds);
  }
}

// Answers false at once unless the controller is on the review level. The early return matters:
// the callback has been moved away by then and must not be called again.
void ResultSuccessPopup::CheckReviewApp(std::function<void(bool)> callback) {
  MainManager* main = MainManager::instance.get();
  if (main && main->currentLevel == kLevelWithReview) {
    InAppReviewManager::ShowReview(std::move(callback));
    return;
  }
  callback(false);
}

void ResultSuccessPopup::OnHome() {
  CheckReviewApp([](bool shown) {
    if (shown) return;
    AnalyticsEventManager::FlowInGame(EventType::Success, EventType::HOME);
    StateHelper::GotoHomeStatic();
  });
}

void ResultSuccessPopup::OnNext() {
  CheckReviewApp([](bool shown) {
    if (shown) return;
    AnalyticsEventManager::FlowInGame(EventType::Success, EventType::NEXT);
    StateHelper::NextLevelStatic();
  });
}

void ResultSuccessPopup::OnRetry() {
  CheckReviewApp([](bool shown) {
    if (shown) return;
    AnalyticsEventManager::FlowInGame(EventType::Success, EventType::RETRY);
    StateHelper::RetryStatic();
  });
}

void ResultSuccessPopup::OnShare() {
  if (isShareActive) return;
  isShareActive = true;
  AnalyticsEventManager::FlowInGame(EventType::Success, EventType::SHARE);
  // Later taps reuse the composition already laid out; Capture clears the flag itself before it
  // returns.
  if (auto* existing = sharePopupHandle.get()) {
    if (auto* share = existing->GetComponent<ResultSharePopup>())
      share->Capture();
    else
      isShareActive = false;
    return;
  }
  if (!sharePopup.RuntimeKeyIsValid()) {
    // No share popup set on this screen: nothing would clear the flag, so do not hold it.
    platform::Debug::LogWarning("success screen: no share popup");
    isShareActive = false;
    return;
  }
  try {
    // On success the flag stays set: the new popup captures in its first LateUpdate and clears it
    // there.
    sharePopupHandle = platform::AssetStore::Instance().Instantiate(sharePopup.address(), nullptr);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("share popup: ") + e.what());
    isShareActive = false;
  }
}

void ResultSuccessPopup::OnEnable() {
  platform::Ref<ResultSuccessPopup> self(this);
  sharedListener_ = ResultSharePopup::onShared.Add([self](const std::filesystem::path& where) {
    auto* me = self.get();
    if (!me || !me->shareNote || where.empty()) return;
    me->shareNote->SetText(platform::Localization::GetString("SHARE_SAVED", {where.string()}));
    me->shareNote->gameObject().SetActive(true);
  });
  ShowCode();
}

void ResultSuccessPopup::ShowCode() {
  const auto& trail = SkribeUI::lastAcceptedTrail;
  // Fewer than two points make no stroke, so the code stays empty and the copy button is disabled.
  // A 20-character code shows 14 characters and the ellipsis, while code_ keeps all 20 for
  // copying.
  code_ = trail.size() >= 2 ? SolutionCode::Encode(LevelManager::currentLevel, trail) : "";
  if (codeText)
    codeText->SetText(code_.size() > kCodeShown ? code_.substr(0, kCodeShown) + "\u2026" : code_);
  if (btnCopyCode) btnCopyCode->SetInteractable(!code_.empty());
}

void ResultSuccessPopup::OnCopyCode() {
  if (code_.empty()) return;
  if (!platform::Clipboard::Current().SetText(code_)) return;
  platform::Debug::Log("solution code copied: " + code_);
  if (codeText) codeText->SetText(platform::Localization::GetString("CODE_COPIED"));
}

// Pairs with OnEnable; without it each new showing would add another listener.
void ResultSuccessPopup::OnDisable() { ResultSharePopup::onShared.Remove(sharedListener_); }

void ResultSuccessPopup::OnDestroy() {
  // An instance the store does not take back is destroyed directly.
  if (auto* go = sharePopupHandle.get())
    if (!platform::AssetStore::Instance().ReleaseInstance(go)) platform::Destroy(go);
  sharePopupHandle.reset();
}
