#pragma once

// Layer flow/ of the game: app -> screens -> flow -> play -> economy -> services -> profile ->
// schema -> platform. It uses only the folders below it (play, economy, services, profile, schema,
// platform) and never screens, app; the build holds this order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/ParticleOrder.h"
#include "flow/OverlayHandle.h"
#include "flow/Popup.h"
#include "flow/State.h"
#include "platform/assets/AssetOperation.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "play/LevelManager.h"

class CharacterLink;

// The single controller of the main scene: the top-level state, the popup slot and its queue,
// the overlays above it, the back key, the time scale, the backgrounds, the start-up sequence
// (prologue, daily and VIP reward popups) and the level actions. Screens reach it through
// `instance`.
class MainManager final : public platform::Component {
 public:
  // ---- scene fields ----
  // Screen roots: 0 main menu, 1 shop, 2 character, 3 in-game HUD, 4 the bottom tab bar.
  std::vector<platform::Ref<platform::GameObject>> canvasScene;
  // The tab buttons' animators (triggers "Selected" and "Normal").
  platform::Ref<platform::Animator> animTabMain, animTabShop, animTabCharacter;
  // One popup asset per Popup value, at position value - 1.
  std::vector<platform::AssetReference> popupRefs;
  platform::AssetReference notEnoughGoldPopup, NotHandPopup;
  // The in-game gold shop overlay; the Shop_Play popup asset when empty. The Shop_Play popup is
  // the in-level ticket shop, whose closing goes through the popup slot, so the overlay over the
  // ready and result screens has an asset of its own.
  platform::AssetReference inGameGoldShop;
  platform::AssetReference mainBG;
  platform::Ref<platform::GameObject> bgRoot;
  // Parent of the popup slot; parent of the overlays (drawn above it).
  platform::Ref<platform::GameObject> popupCanvas, popupCanvas2;
  // The character; its component implements CharacterLink.
  platform::Ref<platform::GameObject> characterControl;
  platform::Ref<platform::GameObject> weaponPreview, uiCamera, uiFxCamera, cameraFix;
  platform::Ref<platform::GameObject> dailyMark;
  std::vector<platform::Ref<platform::GameObject>> shop200_mark;
  platform::Ref<platform::GameObject> prologueGo;
  // Renderers hidden while the prologue plays.
  std::vector<platform::Ref<platform::Renderer>> prologueRenderer;

  // ---- run-time state ----
  State currentState() const { return currentState_; }
  void currentState(State value) { ChangeState(value); }
  // The level about to be played: the level session's level number, read and written here.
  int& currentLevel = LevelManager::currentLevel;
  int maxLevel = 0;
  platform::AssetReference currentPopup;
  platform::Ref<platform::GameObject> currentPopupGo;
  Popup currentPopupIdx = Popup::None;
  // Popups waiting to be shown, last in first out.
  std::vector<Popup> popupStack;
  OverlayHandle NotEnoughPopupHandle, NotHandPopupHandle, InGameHintHandle, InGameShopHandle,
      TutorialHandle;
  // The tutorial overlay to show next (set by the ready and failure screens).
  platform::AssetReference currentTutorial;
  platform::Ref<platform::GameObject> currentBG;
  platform::Ref<platform::Animator> animCurrentTab;
  bool isPrologue = false;
  int startRewardCount = 0;

  // ---- process-wide ----
  static platform::Ref<MainManager> instance;
  // The back-key action: one slot, last writer wins, consumed once by the back key.
  static std::function<void()> pressBack;
  // While set the back key is ignored.
  static bool isBlockBack;
  // Reading gives the engine's time scale; setting saves the current one first.
  static float TimeScale();
  static void TimeScale(float value);
  static void RestoreTimeScale();

  // ---- operations ----
  void ChangeState(State state);
  void ChangeState(int state) { ChangeState(static_cast<State>(state)); }
  void OpenPopup(Popup popup);
  void OpenPopup(int popup) { OpenPopup(static_cast<Popup>(popup)); }
  // Pops the next queued popup, if any, and shows it.
  void OpenPopup();
  void AddPopup(Popup popup) { popupStack.push_back(popup); }
  void ClosePopup();
  void OpenHome() { ChangeState(State::Main); }
  void GameStart();
  void GameStartPreview();
  void Retry();
  // The retry of the retry buttons (StateHelper.RetryStatic): counts a retry after a hint when
  // a hint was taken for this level, then Retry() on the controller if there is one.
  static void RetryCountingHint();
  void NextLevel();
  void SetBG(int level);
  void SetBGMain();
  // The profile's LastOpenStage within the level table: a stored value beyond it (a save from a
  // version with more levels) opens the last level, and stays stored as it is.
  int LastOpenLevel() const;
  int CheckMaxLevel(int level) const { return level < maxLevel ? level : maxLevel; }
  void OpenNotEnoughGold();
  void OpenNotHandPopup();
  void OpenInGameHintShop();
  void OpenInGameGoldShop();
  void OpenTutorial();
  void CloseTutorial();
  void OpenQuitGame();
  // Tells the player that progress cannot be saved (once per session, in the menu); a popup on
  // screen then comes back after the notice.
  void ShowSaveFailedNotice();
  void PrologueEnd();
  static void PrologueEndStatic();
  void UpdateIconGroup();
  // True when the daily reward is due (its date is before today); switches the badge on then.
  bool CehckDailyReward();
  // True when no start-up popup is queued and the VIP popup was not shown today.
  bool CheckVipShow();
  void OnSkinChange();
  // The language changed: reminders, when on, are scheduled again with the new texts.
  void OnSelectedLocaleChanged(const std::string& locale);
  // A fly-in burst reached its target: on a coin arrival the gold display catches up.
  void OnParticleArrived(ParticleOrder order);
  // The back key was released.
  void BackKey();

  // The character behind `characterControl`, or nullptr.
  CharacterLink* character() const;

  // ---- component hooks ----
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("canvasScene", canvasScene);
    v.Field("animTabMain", animTabMain);
    v.Field("animTabShop", animTabShop);
    v.Field("animTabCharacter", animTabCharacter);
    v.Field("popupRefs", popupRefs);
    v.Field("notEnoughGoldPopup", notEnoughGoldPopup);
    v.Field("NotHandPopup", NotHandPopup);
    v.Field("inGameGoldShop", inGameGoldShop);
    v.Field("mainBG", mainBG);
    v.Field("bgRoot", bgRoot);
    v.Field("popupCanvas", popupCanvas);
    v.Field("popupCanvas2", popupCanvas2);
    v.Field("characterControl", characterControl);
    v.Field("weaponPreview", weaponPreview);
    v.Field("uiCamera", uiCamera);
    v.Field("uiFxCamera", uiFxCamera);
    v.Field("cameraFix", cameraFix);
    v.Field("dailyMark", dailyMark);
    v.Field("shop200_mark", shop200_mark);
    v.Field("prologueGo", prologueGo);
    v.Field("prologueRenderer", prologueRenderer);
  }

  static void ResetStatics();

 private:
  void PrologueCheck();
  // Empties the slot; `showNext` then opens the next queued popup.
  void CloseSlot(bool showNext);
  void SetCanvases(bool c0, bool c1, bool c2, bool c3, bool c4);
  void SelectTab(const platform::Ref<platform::Animator>& tab);
  void SetPrologueRenderers(bool enabled);
  void LoadBackground(const platform::AssetReference& asset);
  void OpenOverlay(OverlayHandle& handle, const platform::AssetReference& asset);
  platform::AssetReference PopupAsset(Popup popup) const;
  // Has the trees of what the next screen opens in one frame built in the frames before it.
  void BuildAheadFor(State state);
  // Does ahead, in the ready screen's idle frames and early in the run, the first-time work the
  // verdict's frame would otherwise do (the writer thread, the country code, the random source,
  // the start and end timelines, the stroke's solution code).
  platform::Coroutine PrepareVerdict();
  platform::Coroutine DeactivatePrologueLater();
  // Parses the levels' backgrounds ahead once the menu has settled.
  platform::Coroutine ParseBackgroundsLater();
  // What the process's first run would do for the first time, done ahead on the menu.
  platform::Coroutine PrepareFirstRunLater();
  // Loads the pictures of the run's HUD `frames` frames from now (once per program).
  platform::Coroutine WarmHudLater(int frames);
  // Wakes and lays out the run's HUD on an idle frame of the ready screen, unseen and taking no
  // pointer hits, so that the run's first frame only shows it.
  platform::Coroutine ShowHudAhead();
  // Shows (visible) or hides the run's HUD; `ahead` wakes it unseen for the run to come.
  void SetHud(bool active, bool ahead = false);

  State currentState_ = State::Main;
  std::shared_ptr<platform::AssetOperation<platform::Ref<platform::GameObject>>> bgOp_;
  platform::CoroutineHandle prepareVerdict_;
  platform::CoroutineHandle hudAhead_;
  std::vector<platform::ListenerId> listeners_;
  platform::ListenerId skinListener_ = 0;
  platform::ListenerId saveFailedListener_ = 0;
  bool started_ = false;
  bool hudWarmed_ = false;
  platform::ListenerId particleListener_ = 0;
  platform::ListenerId resultListener_ = 0;
  platform::ListenerId localeListener_ = 0;
  platform::ListenerId strokeListener_ = 0;
  platform::ListenerId missedListener_ = 0;
};
