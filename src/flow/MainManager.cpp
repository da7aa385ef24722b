#include "flow/MainManager.h"

#include <algorithm>

#include "economy/MotionSelector.h"
#include "economy/ParticleFly.h"
#include "flow/NoticeRequest.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/assets/ParseAhead.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/RandomId.h"
#include "platform/core/SceneApi.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/physics/PolygonSplitter.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/services/ApplicationService.h"
#include "platform/storage/Storage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "play/CharacterControl.h"
#include "play/CharacterLink.h"
#include "play/GameTimeScale.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/LevelSessionLink.h"
#include "play/SkribeUI.h"
#include "play/SolutionCode.h"
#include "play/WallHitParticle.h"
#include "play/WeaponPreview.h"
#include "profile/GoldUpdater.h"
#include "profile/PlayerData.h"
#include "services/ADManager.h"
#include "services/APIManager.h"
#include "services/AnalyticsEventManager.h"
#include "services/InAppReviewManager.h"
#include "services/LocalPush.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(MainManager);

platform::Ref<MainManager> MainManager::instance;
std::function<void()> MainManager::pressBack;
bool MainManager::isBlockBack = false;

namespace {

constexpr int kLevelWithReview = 9;

void ResetMainManagerStatics() { MainManager::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetMainManagerStatics);

}  // namespace

void MainManager::ResetStatics() {
  instance.reset();
  pressBack = nullptr;
  isBlockBack = false;
}

// ---- time scale ----

float MainManager::TimeScale() { return GameTimeScale::Get(); }
void MainManager::TimeScale(float value) { GameTimeScale::Set(value); }
void MainManager::RestoreTimeScale() { GameTimeScale::Restore(); }

// ---- lifecycle ----

CharacterLink* MainManager::character() const {
  if (!characterControl) return nullptr;
  for (auto& c : characterControl->components())
    if (auto* link = dynamic_cast<CharacterLink*>(c.get())) return link;
  return nullptr;
}

void MainManager::Awake() {
  instance = this;
  // The reward effects fly in the interface effects camera's world.
  ParticleFly::effectsCamera = uiFxCamera ? uiFxCamera->GetComponent<platform::Camera>() : nullptr;
  // The drawing area shows an accepted stroke in the run's weapon preview.
  WeaponPreview::current = weaponPreview ? weaponPreview->GetComponent<WeaponPreview>() : nullptr;
  PlayerData::onSaveFailed.Remove(saveFailedListener_);
  saveFailedListener_ = PlayerData::onSaveFailed.Add([this](const std::string&) {
    if (started_ && currentState_ == State::Main) ShowSaveFailedNotice();
  });
  InitProfile();
  // The boot has let the consent flow finish before the main scene wakes.
  ADManager::Init();
  SoundManager::Instance();
  WallHitParticle::Init();
  MotionSelector::Init();

  PrologueCheck();
  UpdateIconGroup();
  if (APIManager* api = APIManager::Instance()) api->LoadEvent();

  LocalPush::Clear();
  if (PlayerData::Instance().IsPush) LocalPush::Register();

  for (int i = 0; i < 4 && i < static_cast<int>(canvasScene.size()); ++i)
    if (canvasScene[i]) canvasScene[i]->SetActive(false);
  CharacterLink* link = character();
  maxLevel = link ? link->levelCount() : 0;
  if (dailyMark) dailyMark->SetActive(false);
  currentLevel = LastOpenLevel();
}

void MainManager::OnEnable() {
  skinListener_ = PlayerData::onSkinChange.Add([this] { OnSkinChange(); });
  particleListener_ =
      ParticleFly::OnTargetArrived.Add([this](ParticleOrder order) { OnParticleArrived(order); });
  localeListener_ = platform::Localization::OnSelectedLocaleChanged.Add(
      [this](const std::string& locale) { OnSelectedLocaleChanged(locale); });
  strokeListener_ = SkribeUI::OnStrokeAccepted.Add([this] { GameStart(); });
  missedListener_ = SkribeUI::OnStrokeMissedHand.Add([this] { OpenNotHandPopup(); });
  resultListener_ = CharacterControl::OnResult.Add([this](bool success) {
    ChangeState(State::InGameResult);
    OpenPopup(success ? Popup::ResultSuccess : Popup::ResultFail);
  });
}

void MainManager::OnDisable() {
  PlayerData::onSkinChange.Remove(skinListener_);
  ParticleFly::OnTargetArrived.Remove(particleListener_);
  CharacterControl::OnResult.Remove(resultListener_);
  platform::Localization::OnSelectedLocaleChanged.Remove(localeListener_);
  SkribeUI::OnStrokeAccepted.Remove(strokeListener_);
  SkribeUI::OnStrokeMissedHand.Remove(missedListener_);
}

void MainManager::OnDestroy() {
  PlayerData::onSaveFailed.Remove(saveFailedListener_);
  if (instance == this) instance.reset();
}

void MainManager::Start() {
  ChangeState(isPrologue ? State::Prologue : State::Main);
  OnSkinChange();
  if (!isPrologue) {
    if (CehckDailyReward()) {
      AddPopup(Popup::DailyReward);
      startRewardCount += 1;
    }
    if (CheckVipShow()) {
      OpenPopup(Popup::Vip);
      PlayerData::Instance().lastVipShow = platform::Clock::Current().Now();
      // Kept at once, so the popup opens at most once per calendar day across restarts too.
      SaveProfile();
    }
    if (startRewardCount > 0) OpenPopup();
  }
  started_ = true;
  if (currentState_ == State::Main) ShowSaveFailedNotice();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM();
  // The popups are parsed while the menu idles, so opening one later parses nothing in a frame.
  std::vector<std::string> popups;
  for (const auto& ref : popupRefs)
    if (!ref.address().empty()) popups.push_back(ref.address());
  for (const auto* ref : {&notEnoughGoldPopup, &NotHandPopup})
    if (!ref->address().empty()) popups.push_back(ref->address());
  platform::ParseAhead(popups);
  StartCoroutine(ParseBackgroundsLater());
  StartCoroutine(PrepareFirstRunLater());
}

platform::Coroutine MainManager::PrepareFirstRunLater() {
  // Past the menu's opening frames, as the backgrounds' parse.
  constexpr int kMenuFrames = 30;
  for (int i = 0; i < kMenuFrames; ++i) co_await platform::Wait::NextFrame();
  // The first weapon built splits its outline: the tessellator's library is opened on a thread.
  platform::PolygonSplitter::PrepareAhead();
}

platform::Coroutine MainManager::ParseBackgroundsLater() {
  // After the menu's opening frames, whose own documents the parsing thread reads first.
  constexpr int kMenuFrames = 30;
  for (int i = 0; i < kMenuFrames; ++i) co_await platform::Wait::NextFrame();
  // The ready screen loads its level's background on its first frames.
  std::vector<std::string> backgrounds;
  if (CharacterLink* link = character())
    for (int level = 0; level < maxLevel; ++level)
      if (const auto bg = link->levelBackground(level);
          bg.RuntimeKeyIsValid() && bg.address() != mainBG.address())
        backgrounds.push_back(bg.address());
  platform::ParseAhead(backgrounds);
}

void MainManager::Update() {
  // The back key acts when it is released.
  for (const auto& e : platform::Input::frameEvents())
    if (e.type == platform::InputEventType::KeyUp && e.key == platform::KeyCode::Escape) BackKey();
}

void MainManager::OnApplicationPause(bool paused) {
  if (!paused || currentState_ != State::InGame || !popupStack.empty()) return;
  if (LevelSessionLink::Current().isGameOver()) return;
  OpenPopup(Popup::Pause);
}

void MainManager::PrologueCheck() {
  isPrologue = PlayerData::Instance().GetInventoryItem("prologue") == nullptr;
  if (!isPrologue) return;
  SetPrologueRenderers(false);
  if (prologueGo) prologueGo->SetActive(true);
}

// ---- state ----

void MainManager::SetCanvases(bool c0, bool c1, bool c2, bool c3, bool c4) {
  const bool on[5] = {c0, c1, c2, c3, c4};
  for (int i = 0; i < 5 && i < static_cast<int>(canvasScene.size()); ++i) {
    if (i == 3)
      SetHud(on[i]);
    else if (canvasScene[i])
      canvasScene[i]->SetActive(on[i]);
  }
}

void MainManager::SetHud(bool active, bool ahead) {
  platform::GameObject* hud = canvasScene.size() > 3 ? canvasScene[3].get() : nullptr;
  if (!hud) return;
  // A group on the HUD's root hides it while it waits: nothing below it is drawn or hit.
  auto* group = hud->GetComponent<platform::CanvasGroup>();
  if (!group && ahead) group = hud->AddComponent<platform::CanvasGroup>();
  if (group) {
    group->alpha = ahead ? 0.0f : 1.0f;
    group->blocksRaycasts = !ahead;
  }
  hud->SetActive(active);
}

platform::Coroutine MainManager::ShowHudAhead() {
  // Past the ready screen's opening frames and before the trees built ahead (BuildAheadFor).
  constexpr int kIdleFrame = 5;
  for (int i = 0; i < kIdleFrame; ++i) co_await platform::Wait::NextFrame();
  if (currentState_ == State::InGameReady && canvasScene.size() > 3 && canvasScene[3] &&
      !canvasScene[3]->activeSelf())
    SetHud(true, true);
}

void MainManager::ChangeState(State state) {
  const State previous = currentState_;
  // The menus play their own theme; the prologue, the ready screen and the run the game's loop.
  if (SoundManager* sound = SoundManager::Instance())
    sound->SetMenuMusic(state == State::Main || state == State::Shop || state == State::Character);
  ClosePopup();
  // A tutorial overlay explains the screen that offered it (the ready or the failure screen);
  // it goes with that screen, so it never covers the run, a result or the menu.
  CloseTutorial();
  if (animCurrentTab) animCurrentTab->SetTrigger("Normal");
  switch (state) {
    case State::Main: {
      SetCanvases(true, false, false, false, true);
      TimeScale(1);
      UpdateIconGroup();
      SetBGMain();
      if (CharacterLink* link = character()) {
        link->Retry();
        link->PlayAnimation(0, "basic/idle_01", true);
      }
      SelectTab(animTabMain);
      CehckDailyReward();
      // The back action is cleared before the stage list opens, so the list's own back action
      // (closing it) is the one left, as when STAGES opens it.
      pressBack = nullptr;
      if (previous == State::InGameReady || previous == State::InGame ||
          previous == State::InGameResult || previous == State::Prologue)
        OpenPopup(Popup::StageList);
      if (started_) ShowSaveFailedNotice();
      break;
    }
    case State::Shop:
      SetCanvases(false, true, false, false, true);
      SelectTab(animTabShop);
      break;
    case State::Character:
      SetCanvases(false, false, true, false, true);
      SelectTab(animTabCharacter);
      break;
    case State::InGameReady:
      SetBG(currentLevel);
      SetCanvases(false, false, false, false, false);
      OpenPopup(Popup::Ready);
      BuildAheadFor(state);
      break;
    case State::InGame:
      SetCanvases(false, false, false, true, false);
      // The run starts: the back action of the screen that started it (the ready screen) is
      // spent, so the back key pauses the run.
      pressBack = nullptr;
      break;
    case State::InGameResult:
      SetCanvases(false, false, false, false, false);
      BuildAheadFor(state);
      break;
    case State::Prologue:
      SetCanvases(false, false, false, false, false);
      break;
  }
  currentState_ = state;
}

void MainManager::BuildAheadFor(State state) {
  // Past the opening frames of the screen just shown, which have work of their own.
  constexpr int kSettleFrames = 12;
  auto& store = platform::AssetStore::Instance();
  auto ahead = [&](const platform::AssetReference& asset) {
    if (!asset.empty()) store.BuildAhead(asset.address(), kSettleFrames);
  };
  if (state == State::InGameReady) {
    // The run's first frame instantiates the level, its verdict's frame a result popup.
    try {
      if (const Level* record = LevelData::Load()->Find(currentLevel)) ahead(record->levelPrefab);
    } catch (const std::exception&) {
      // The run reports a level table that does not load.
    }
    ahead(PopupAsset(Popup::ResultSuccess));
    ahead(PopupAsset(Popup::ResultFail));
    if (!hudWarmed_) {
      hudWarmed_ = true;
      // After the builds above.
      StartCoroutine(WarmHudLater(kSettleFrames + 8));
    }
    StopCoroutine(prepareVerdict_);
    prepareVerdict_ = StartCoroutine(PrepareVerdict());
    StopCoroutine(hudAhead_);
    hudAhead_ = StartCoroutine(ShowHudAhead());
  } else if (state == State::InGameResult) {
    // The next level and a retry open the ready screen.
    ahead(PopupAsset(Popup::Ready));
  }
}

platform::Coroutine MainManager::PrepareVerdict() {
  // Past the frames in which the trees above are built and preloaded and the HUD's pictures
  // loaded, one piece a frame.
  constexpr int kFirstFrame = 24;
  // Into the run: its stroke is final once the run has started.
  constexpr int kRunFrames = 30;
  for (int i = 0; i < kFirstFrame; ++i) co_await platform::Wait::NextFrame();
  platform::Storage::StartWriter();
  co_await platform::Wait::NextFrame();
  APIManager::GetCountryCode();
  co_await platform::Wait::NextFrame();
  platform::RandomId::Prepare();
  co_await platform::Wait::NextFrame();
  if (CharacterLink* link = character()) link->PrepareLevelEnd();
  // The wait is built before the co_await (see ResultSuccessPopup::StarAnimation).
  auto leftReady = platform::Wait::While([this] { return currentState_ == State::InGameReady; });
  co_await leftReady;
  for (int i = 0; i < kRunFrames && currentState_ == State::InGame; ++i)
    co_await platform::Wait::NextFrame();
  // The result screen shows this code; made now, it is a lookup there.
  if (currentState_ == State::InGame && SkribeUI::lastAcceptedTrail.size() >= 2)
    SolutionCode::Encode(LevelManager::currentLevel, SkribeUI::lastAcceptedTrail);
}

platform::Coroutine MainManager::WarmHudLater(int frames) {
  // The run's first frame shows the HUD and sets its counters' and stars' pictures: their
  // documents are parsed now, off the frame, and the pictures loaded on an idle frame.
  std::vector<std::string> pictures;
  if (canvasScene.size() > 3 && canvasScene[3])
    for (const auto* image : canvasScene[3]->GetComponentsInChildren<platform::Image>(true))
      if (!image->sprite.empty() &&
          std::find(pictures.begin(), pictures.end(), image->sprite.address()) == pictures.end())
        pictures.push_back(image->sprite.address());
  platform::ParseAhead(pictures);
  for (int i = 0; i < frames; ++i) co_await platform::Wait::NextFrame();
  // The trees built ahead take a part of each frame until they are made and have loaded what
  // they need: not on top of those.
  constexpr int kMostBuildFrames = 60;
  for (int i = 0; i < kMostBuildFrames && platform::AssetStore::Instance().BuildingAhead(); ++i)
    co_await platform::Wait::NextFrame();
  for (const auto& address : pictures) platform::Sprite::Load(address);
}

void MainManager::SelectTab(const platform::Ref<platform::Animator>& tab) {
  animCurrentTab = tab;
  if (tab) tab->SetTrigger("Selected");
}

void MainManager::SetPrologueRenderers(bool enabled) {
  for (auto& renderer : prologueRenderer)
    if (renderer) renderer->setEnabled(enabled);
}

// ---- popup slot ----

platform::AssetReference MainManager::PopupAsset(Popup popup) const {
  const int i = static_cast<int>(popup) - 1;
  if (i < 0 || i >= static_cast<int>(popupRefs.size())) return {};
  return popupRefs[i];
}

void MainManager::OpenPopup(Popup popup) {
  const auto asset = PopupAsset(popup);
  if (popup != Popup::Description && currentPopup == asset) return;
  // Only the slot is emptied here: opening the queued popup too would leave one of the two on
  // screen with nothing holding it. A queued popup waits until this one closes.
  CloseSlot(false);
  if (asset.empty()) {
    platform::Debug::LogWarning("popup " + std::string(PopupName(popup)) + " has no asset");
    return;
  }
  platform::GameObject* go = nullptr;
  try {
    go = platform::AssetStore::Instance().Instantiate(asset.address(), popupCanvas.get());
  } catch (const std::exception& e) {
    platform::Debug::LogError("popup " + std::string(PopupName(popup)) +
                              " failed to open: " + e.what());
    return;
  }
  currentPopup = asset;
  currentPopupGo = go;
  currentPopupIdx = popup;
}

void MainManager::OpenPopup() {
  if (popupStack.empty()) return;
  const Popup next = popupStack.back();
  popupStack.pop_back();
  OpenPopup(next);
}

void MainManager::ClosePopup() { CloseSlot(true); }

void MainManager::CloseSlot(bool showNext) {
  if (currentState_ == State::Shop || currentState_ == State::Character)
    pressBack = [] {
      if (instance) instance->ChangeState(State::Main);
    };
  if (currentPopupIdx == Popup::Pause || currentPopupIdx == Popup::Shop_Play) {
    RestoreTimeScale();
    currentPopupIdx = Popup::None;
  }
  if (auto* go = currentPopupGo.get())
    if (!platform::AssetStore::Instance().ReleaseInstance(go)) platform::Destroy(go);
  currentPopup = {};
  currentPopupGo.reset();
  if (showNext && !popupStack.empty()) OpenPopup();
}

// ---- overlays ----

void MainManager::OpenOverlay(OverlayHandle& handle, const platform::AssetReference& asset) {
  if (handle.IsValid()) return;
  if (asset.empty()) return;
  handle.Start(asset, popupCanvas2.get());
}

void MainManager::OpenNotEnoughGold() { OpenOverlay(NotEnoughPopupHandle, notEnoughGoldPopup); }
void MainManager::OpenNotHandPopup() { OpenOverlay(NotHandPopupHandle, NotHandPopup); }
void MainManager::OpenInGameHintShop() {
  OpenOverlay(InGameHintHandle, PopupAsset(Popup::HintShop));
}
void MainManager::OpenInGameGoldShop() {
  OpenOverlay(InGameShopHandle,
              inGameGoldShop.empty() ? PopupAsset(Popup::Shop_Play) : inGameGoldShop);
}
void MainManager::OpenTutorial() { OpenOverlay(TutorialHandle, currentTutorial); }
void MainManager::CloseTutorial() { TutorialHandle.Release(); }

// ---- back key ----

void MainManager::BackKey() {
  if (isPrologue || isBlockBack) return;
  if (TutorialHandle.IsValid()) {
    currentTutorial = {};
    TutorialHandle.Release();
    return;
  }
  if (InGameShopHandle.IsValid()) {
    InGameShopHandle.Release();
    return;
  }
  if (InGameHintHandle.IsValid()) {
    InGameHintHandle.Release();
    return;
  }
  if (pressBack) {
    auto action = std::move(pressBack);
    pressBack = nullptr;
    action();
    return;
  }
  if (currentState_ == State::InGame) {
    if (!popupStack.empty()) return;
    auto& session = LevelSessionLink::Current();
    if (session.isGameOver()) return;
    // A level whose end is decided (the delay before the result) is over for the back key too.
    if (CharacterLink* link = character(); link && link->isLevelOver()) return;
    if (session.isPreview())
      RetryCountingHint();
    else
      OpenPopup(Popup::Pause);
    return;
  }
  if (currentState_ == State::Main) OpenQuitGame();
}

void MainManager::ShowSaveFailedNotice() {
  // A failure before this controller existed (the start scene's first save) counts too.
  auto& profile = PlayerData::Instance();
  if (!profile.saveFailed() || profile.saveFailureShown) return;
  profile.saveFailureShown = true;
  if (currentPopupGo && currentPopupIdx != Popup::Description) AddPopup(currentPopupIdx);
  NoticeRequest::popupType = DescriptionPopupType::SAVE_FAILED;
  NoticeRequest::onOk = [] {
    NoticeRequest::onOk = nullptr;
    if (instance) instance->ClosePopup();
  };
  OpenPopup(Popup::Description);
}

void MainManager::OpenQuitGame() {
  NoticeRequest::popupType = DescriptionPopupType::EXIT_GAME;
  NoticeRequest::onYes = [] {
    NoticeRequest::onYes = nullptr;
    NoticeRequest::onNo = nullptr;
    platform::ApplicationService::Current().Quit();
  };
  NoticeRequest::onNo = [] {
    NoticeRequest::onYes = nullptr;
    NoticeRequest::onNo = nullptr;
    if (instance) instance->ClosePopup();
  };
  OpenPopup(Popup::Description);
}

// ---- level actions ----

void MainManager::GameStart() {
  if (currentLevel == kLevelWithReview) InAppReviewManager::Init();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(7);
  AnalyticsEventManager::Ready(currentLevel, EventType::Play);
  ClosePopup();
  ChangeState(State::InGame);
  auto& session = LevelSessionLink::Current();
  session.SetCurrentLevelData(currentLevel);
  session.Init(false);
  if (CharacterLink* link = character()) link->CreateTimeLine(currentLevel);
}

void MainManager::GameStartPreview() {
  ClosePopup();
  ChangeState(State::InGame);
  auto& session = LevelSessionLink::Current();
  session.SetCurrentLevelData(currentLevel);
  session.Init(true);
  if (CharacterLink* link = character()) link->CreateTimeLine(currentLevel);
}

void MainManager::RetryCountingHint() {
  auto& session = LevelSessionLink::Current();
  if (session.UseHint()) session.SetRetryAfterHintCount(session.RetryAfterHintCount() + 1);
  if (MainManager* main = instance.get()) main->Retry();
}

void MainManager::Retry() {
  auto& session = LevelSessionLink::Current();
  if (!session.isPreview()) session.SetRetryCount(session.RetryCount() + 1);
  ClosePopup();
  ChangeState(State::InGameReady);
  if (CharacterLink* link = character()) link->Retry();
}

void MainManager::NextLevel() {
  ClosePopup();
  const bool pastLast = currentLevel + 1 > maxLevel - 1;
  if (!pastLast) currentLevel += 1;
  auto& profile = PlayerData::Instance();
  if (profile.LastOpenStage < currentLevel) {
    profile.LastOpenStage = currentLevel;
    PlayerData::onStageChanged.Invoke(currentLevel);
    SaveProfile();
  }
  ChangeState(pastLast ? State::Main : State::InGameReady);
  if (CharacterLink* link = character()) link->Retry();
}

int MainManager::LastOpenLevel() const {
  const int stored = PlayerData::Instance().LastOpenStage;
  if (maxLevel <= 0) return std::max(stored, 0);
  return std::clamp(stored, 0, maxLevel - 1);
}

// ---- backgrounds ----

void MainManager::LoadBackground(const platform::AssetReference& asset) {
  bgOp_ = platform::AssetStore::Instance().InstantiateAsync(asset.address(), bgRoot.get());
  auto* op = bgOp_.get();
  platform::Ref<MainManager> self(this);
  bgOp_->Completed.Add([self, op](auto& done) {
    platform::GameObject* go = done.Result().get();
    // A background replaced while it was loading (or outliving the controller) is not kept.
    MainManager* me = self.get();
    if (!me || me->bgOp_.get() != op) {
      if (go && !platform::AssetStore::Instance().ReleaseInstance(go)) platform::Destroy(go);
      return;
    }
    me->bgOp_.reset();
    if (done.Succeeded() && go) me->currentBG = go;
  });
}

void MainManager::SetBG(int level) {
  if (auto* bg = currentBG.get()) platform::Destroy(bg);
  currentBG.reset();
  bgOp_.reset();
  if (level < 0) return;
  CharacterLink* link = character();
  const auto asset = link ? link->levelBackground(level) : platform::AssetReference();
  if (!asset.RuntimeKeyIsValid()) return;
  LoadBackground(asset);
}

void MainManager::SetBGMain() {
  if (auto* bg = currentBG.get()) platform::Destroy(bg);
  currentBG.reset();
  bgOp_.reset();
  if (!mainBG.RuntimeKeyIsValid()) return;
  LoadBackground(mainBG);
}

// ---- prologue ----

void MainManager::PrologueEnd() {
  if (!isPrologue) return;
  SetPrologueRenderers(true);
  currentLevel = 0;
  isPrologue = false;
  ChangeState(State::InGameReady);
  // What the prologue shows (its scenery, caption and skip button) goes at once, so none of it
  // covers the ready screen or a run started within the second; its root, which holds the
  // watcher and the timeline player, is deactivated a second later.
  if (prologueGo)
    for (const auto& child : prologueGo->children()) child->SetActive(false);
  StartCoroutine(DeactivatePrologueLater());
}

void MainManager::PrologueEndStatic() {
  if (instance) instance->PrologueEnd();
}

platform::Coroutine MainManager::DeactivatePrologueLater() {
  co_await platform::Wait::Seconds(1);
  if (prologueGo) prologueGo->SetActive(false);
}

// ---- badges, skin, locale ----

void MainManager::UpdateIconGroup() {
  const auto now = platform::Clock::Current().Now();
  const bool show = PlayerData::Instance().lastShop200.AddDays(1) <= now;
  for (auto& mark : shop200_mark)
    if (mark) mark->SetActive(show);
}

bool MainManager::CehckDailyReward() {
  const bool due =
      PlayerData::Instance().lastDailyReward.Date() < platform::Clock::Current().Today();
  if (due && dailyMark) dailyMark->SetActive(true);
  return due;
}

bool MainManager::CheckVipShow() {
  return startRewardCount == 0 &&
         PlayerData::Instance().lastVipShow.Date() < platform::Clock::Current().Today();
}

void MainManager::OnSkinChange() {
  auto& profile = PlayerData::Instance();
  const int pos = profile.SelectedSkin;
  if (pos < 0 || pos >= static_cast<int>(profile.inventory.size())) return;
  if (!profile.shopDataList) return;
  const ShopData* shop = profile.shopDataList->FindShopData(profile.inventory[pos].Id);
  if (!shop || shop->item_value.empty()) return;
  if (CharacterLink* link = character()) link->SetSkin(shop->item_value.front());
}

void MainManager::OnSelectedLocaleChanged(const std::string&) {
  if (!PlayerData::Instance().IsPush) return;
  LocalPush::Clear();
  LocalPush::Register();
}

void MainManager::OnParticleArrived(ParticleOrder order) {
  if (order != ParticleOrder::GOLD) return;
  const uint32_t gold = PlayerData::Instance().gold;
  const uint32_t last = GoldUpdater::lastGold;
  if (gold == last) return;
  GoldUpdater::UpdateGold(gold);
  // Only an earning is flashed; a lower balance (spent meanwhile) just updates the label.
  if (gold > last) GoldUpdater::OnGoldGet.Invoke(gold - last);
}
