// The level loop as a player goes through it, on the shipped main scene with the real character
// rig and level session: the menu, the stage list, the ready screen, a stroke drawn as finger
// events, the run with its HUD, and each choice of both result screens. With INKBLADE_SHOT_DIR
// set, the HUD and the result screens are also written there as PNG files, for looking at them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/ScriptedInput.h"
#include "economy/MotionSelector.h"
#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/storage/Storage.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/SkeletonAnimationStateClip.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILineRenderer.h"
#include "play/CharacterControl.h"
#include "play/LevelData.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"
#include "play/WeaponPreview.h"
#include "play/ZorWeapon.h"
#include "profile/PlayerData.h"
#include "screens/LocalizeCurrentLevel.h"
#include "screens/PlayMenuPopup.h"
#include "screens/ReadyPopup.h"
#include "screens/ResultFailedPopup.h"
#include "screens/ResultSuccessPopup.h"
#include "screens/StageCell.h"
#include "screens/StageList.h"
#include "screens/TargetItemCell.h"
#include "services/ADButton.h"
#include "services/ADManager.h"
#include "support/RealMainScene.h"

namespace {

using platform::Vector2;

// Strokes in reference coordinates (720 x 1280, y down), sampled as a finger moving 8 px a
// frame. Both start just below-right of the drawing area's hand and pass through it.
// A long blade drawn up and to the left: in the character's hand it points forward and down
// and reaches the apple on the table (found by trying; the neighbouring end points win too).
std::vector<Vector2> WinningStroke() {
  return app::ScriptedInput::Densify({{390, 840}, {350, 810}, {150, 450}}, 8);
}
// A blade drawn straight to the left: in the hand it points backwards, away from the apple.
std::vector<Vector2> LosingStroke() {
  return app::ScriptedInput::Densify({{390, 840}, {340, 830}, {40, 830}}, 8);
}

constexpr int kScreenFrames = 120;
constexpr int kRunFrames = 60 * 20;

class LevelLoopTest : public testing_support::RealMainScene {
 protected:
  PlayerData& profile() { return PlayerData::Instance(); }
  State state() { return main().currentState(); }
  std::string popup() {
    return main().currentPopupGo ? std::string(PopupName(main().currentPopupIdx)) : "None";
  }
  std::string popupPath(const std::string& child) {
    return main().currentPopupGo->path() + "/" + child;
  }
  template <class T>
  T& popupComponent() {
    return *main().currentPopupGo->GetComponent<T>();
  }
  PlayMenuPopup& hud() {
    return *main().canvasScene[3]->FindChild("PlayMenu")->GetComponent<PlayMenuPopup>();
  }
  CharacterControl& character() {
    return *main().characterControl->GetComponent<CharacterControl>();
  }
  std::string Counter() {
    auto& list = hud().targetItemList;
    return list.empty() || !list[0] ? "" : list[0]->valueText->text;
  }
  int LitSlots() {
    int n = 0;
    for (auto& slot : hud().stars)
      n += slot->currentSprite() == hud().star_on->currentSprite() ? 1 : 0;
    return n;
  }

  void Tap(const std::string& path) { ASSERT_TRUE(h.Tap(path)) << h.inputError(); }

  // The menu's stage button, then the first level's button in the stage list.
  void OpenLevelOneFromTheMenu() {
    ASSERT_EQ(state(), State::Main);
    ASSERT_EQ(popup(), "None");
    Tap("Canvas/Canvas_Main/BtnStages");
    ASSERT_TRUE(h.RunUntil([&] { return popup() == "StageList"; }, kScreenFrames));
    h.RunFrames(2);
    StageCell* first = nullptr;
    for (auto* cell : h.scene().FindObjectsOfType<StageCell>())
      if (cell->levelIndex == 0 && cell->gameObject().activeInHierarchy()) first = cell;
    ASSERT_NE(first, nullptr) << "the stage list shows the first level";
    // Cards share their names, so the button is tapped where it is shown, not by its path.
    ASSERT_TRUE(first->btn->IsInteractable());
    h.TapAt(app::ScriptedInput::ReferenceCenterOf(first->btn->gameObject()));
    ASSERT_TRUE(h.RunUntil([&] { return popup() == "Ready"; }, kScreenFrames));
    EXPECT_EQ(state(), State::InGameReady);
    EXPECT_EQ(main().currentLevel, 0);
    h.RunFrames(30);
    Shot("level_loop_ready");
    ExpectTheLevelFramed();
  }

  // The main camera frames the level where its centre camera was authored, not the character.
  void ExpectTheLevelFramed() {
    auto* camera = platform::GameObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    const auto& centre = character().vcamCenter->transform().position();
    EXPECT_NEAR(camera->transform().position().x, centre.x, 0.01);
    EXPECT_NEAR(centre.x, 0.0, 0.01) << "the rig's centre camera looks at the middle of the level";
  }

  // What the run showed until its result screen opened.
  struct Run {
    std::vector<std::string> counters;  // each new text of the first counter while the run was on
    int counterMax = 0;                 // the first counter's number of targets
    int mostStarsInFlight = 0;
    int starsInFlightAtVerdict = -1;
    int litSlotsAtVerdict = -1;
    int starsAtVerdict = -1;
  };

  Run DrawAndPlay(const std::vector<Vector2>& stroke) {
    Run run;
    h.Stroke(stroke);
    EXPECT_TRUE(h.RunUntil([&] { return state() == State::InGame; }, 10))
        << "the stroke is accepted";
    for (int i = 0; i < kRunFrames && state() == State::InGame; ++i) {
      const std::string text = Counter();
      if (!hud().targetItemList.empty() && hud().targetItemList[0])
        run.counterMax = hud().targetItemList[0]->max;
      if (run.counters.empty() || run.counters.back() != text) {
        run.counters.push_back(text);
        // The HUD just after a target was struck.
        if (run.counters.size() == 2) Shot("level_loop_hud");
      }
      run.mostStarsInFlight = std::max(run.mostStarsInFlight, PlayMenuPopup::waitingStar);
      h.RunFrame();
      if (LevelManager::isGameOver && run.starsInFlightAtVerdict < 0) {
        run.starsInFlightAtVerdict = PlayMenuPopup::waitingStar;
        run.litSlotsAtVerdict = LitSlots();
        run.starsAtVerdict = LevelManager::StarCount();
      }
    }
    EXPECT_TRUE(h.RunUntil([&] { return popup() == "ResultSuccess" || popup() == "ResultFail"; },
                           kRunFrames));
    EXPECT_EQ(state(), State::InGameResult);
    return run;
  }

  void Shot(const std::string& name) {
    const char* dir = std::getenv("INKBLADE_SHOT_DIR");
    if (!dir || !*dir) return;
    const auto image = platform::RenderSystem::Current()->CaptureScreen(
        platform::Screen::kReferenceWidth, platform::Screen::kReferenceHeight);
    platform::Storage::WriteAllBytes(std::filesystem::path(dir) / (name + ".png"),
                                     image.EncodeToPNG(false));
  }

  // Back on the first level's ready screen of the same attempt series, the run torn down.
  void ExpectReadyAgain(int retries) {
    ASSERT_TRUE(h.RunUntil([&] { return popup() == "Ready"; }, kScreenFrames));
    EXPECT_EQ(state(), State::InGameReady);
    EXPECT_EQ(main().currentLevel, 0);
    EXPECT_EQ(LevelManager::RetryCount, retries);
    EXPECT_FALSE(character().currentLevel) << "the level content is gone";
    h.RunFrames(30);
    ExpectTheLevelFramed();
  }
  // Home: the menu, with the stage list opened because the player comes from a level.
  void ExpectHome() {
    ASSERT_TRUE(h.RunUntil([&] { return popup() == "StageList"; }, kScreenFrames));
    EXPECT_EQ(state(), State::Main);
    EXPECT_EQ(LevelManager::RetryCount, 0) << "leaving the level ends the attempt series";
    EXPECT_FALSE(LevelManager::UseHint);
    EXPECT_FALSE(character().currentLevel);
  }
};

TEST_F(LevelLoopTest, FromTheMenuThroughARunWithTheHudCountingToTheSuccessScreen) {
  OpenLevelOneFromTheMenu();
  const Run run = DrawAndPlay(WinningStroke());
  // The apples' counter goes up as they are struck, during the run.
  ASSERT_GE(run.counterMax, 1);
  std::vector<std::string> expected;
  for (int n = 0; n <= run.counterMax; ++n)
    expected.push_back(std::to_string(n) + "/" + std::to_string(run.counterMax));
  EXPECT_EQ(run.counters, expected);
  EXPECT_GE(run.mostStarsInFlight, 1) << "struck stars fly to the HUD";
  EXPECT_EQ(run.starsInFlightAtVerdict, 0) << "the verdict waits for flying stars";
  EXPECT_EQ(run.litSlotsAtVerdict, run.starsAtVerdict) << "every struck star reached its slot";
  ASSERT_EQ(popup(), "ResultSuccess");
  EXPECT_GE(run.starsAtVerdict, 1);

  h.RunSeconds(3);  // the stars' animation
  Shot("level_loop_success");
  EXPECT_EQ(popupComponent<ResultSuccessPopup>().rewardGold->text,
            "X " + std::to_string(3 * run.starsAtVerdict));
  EXPECT_EQ(profile().gold, 30u + 3u * static_cast<uint32_t>(run.starsAtVerdict));
  EXPECT_EQ(profile().LastOpenStage, 1);
  EXPECT_EQ(profile().GetInventoryItem("prologue")->Count, 1);
}

// What the run's first frame and its verdict's frame open (the level, a result popup) is built
// while the ready screen idles, and the ready screen of the next level while the result is up;
// each tree built ahead is the one the game then shows.
TEST_F(LevelLoopTest, TheRunsLevelAndResultScreensAreBuiltAheadAndTakenWhenTheyOpen) {
  auto& store = platform::AssetStore::Instance();
  auto address = [&](Popup popup) {
    return main().popupRefs[static_cast<size_t>(popup) - 1].address();
  };
  const std::string level = LevelData::Load()->Find(0)->levelPrefab.address();
  OpenLevelOneFromTheMenu();
  EXPECT_TRUE(store.BuiltAhead(level));
  EXPECT_TRUE(store.BuiltAhead(address(Popup::ResultSuccess)));
  EXPECT_TRUE(store.BuiltAhead(address(Popup::ResultFail)));
  EXPECT_FALSE(store.BuiltAhead(address(Popup::Ready))) << "the ready screen is up";
  DrawAndPlay(WinningStroke());
  ASSERT_EQ(popup(), "ResultSuccess");
  EXPECT_FALSE(store.BuiltAhead(level)) << "the run's level is the tree built ahead";
  EXPECT_FALSE(store.BuiltAhead(address(Popup::ResultSuccess)));
  EXPECT_TRUE(store.BuiltAhead(address(Popup::ResultFail))) << "kept for a later verdict";
  h.RunSeconds(1);
  EXPECT_TRUE(store.BuiltAhead(address(Popup::Ready)));
  Tap(popupPath("Panel/Next"));
  ASSERT_TRUE(h.RunUntil([&] { return popup() == "Ready"; }, kScreenFrames));
  EXPECT_FALSE(store.BuiltAhead(address(Popup::Ready)));
  EXPECT_EQ(main().currentLevel, 1);
}

// Next tapped while the next level's ready screen is still being built ahead: the rest of it is
// made at once, and the screen that opens is the whole tree of its prefab.
TEST_F(LevelLoopTest, NextWhileTheReadyScreenIsPartBuiltOpensTheWholeScreen) {
  auto& store = platform::AssetStore::Instance();
  const std::string ready = main().popupRefs[static_cast<size_t>(Popup::Ready) - 1].address();
  auto shape = [](const platform::GameObject& root) {
    std::vector<std::string> paths;
    auto walk = [&](auto& self, const platform::GameObject& g, const std::string& at) -> void {
      paths.push_back(at + "/" + g.name() + " " + std::to_string(g.components().size()));
      for (const auto& child : g.children()) self(self, *child, at + "/" + g.name());
    };
    walk(walk, root, "");
    return paths;
  };
  OpenLevelOneFromTheMenu();
  DrawAndPlay(WinningStroke());
  ASSERT_EQ(popup(), "ResultSuccess");
  ASSERT_TRUE(h.RunUntil([&] { return store.BuildingAhead() && !store.BuiltAhead(ready); }, 60));
  // Past the frame in which its build began.
  h.RunFrames(14);
  ASSERT_FALSE(store.BuiltAhead(ready)) << "built in fewer frames than expected";
  Tap(popupPath("Panel/Next"));
  ASSERT_TRUE(h.RunUntil([&] { return popup() == "Ready"; }, kScreenFrames));
  EXPECT_EQ(main().currentLevel, 1);
  h.RunFrames(20);
  EXPECT_FALSE(store.BuiltAhead(ready)) << "the part-made tree was the one shown";
  const std::unique_ptr<platform::GameObject> whole = store.BuildPrefab(ready);
  EXPECT_EQ(shape(*main().currentPopupGo), shape(*whole));
}

TEST_F(LevelLoopTest, EachChoiceOfTheSuccessScreenLeadsWhereItSays) {
  // Next: the second level's ready screen, a fresh attempt series.
  OpenLevelOneFromTheMenu();
  DrawAndPlay(WinningStroke());
  ASSERT_EQ(popup(), "ResultSuccess");
  h.RunSeconds(1);
  Tap(popupPath("Panel/Next"));
  ASSERT_TRUE(h.RunUntil([&] { return popup() == "Ready"; }, kScreenFrames));
  EXPECT_EQ(state(), State::InGameReady);
  EXPECT_EQ(main().currentLevel, 1);
  EXPECT_EQ(LevelManager::RetryCount, 0);
  EXPECT_FALSE(character().currentLevel);

  // Home from the ready screen, then level 1 again from the stage list: retry.
  main().ChangeState(State::Main);
  h.RunFrames(5);
  main().ClosePopup();
  h.RunFrames(2);
  OpenLevelOneFromTheMenu();
  DrawAndPlay(WinningStroke());
  ASSERT_EQ(popup(), "ResultSuccess");
  h.RunSeconds(1);
  Tap(popupPath("Panel/Retry"));
  ExpectReadyAgain(1);

  // The same level won again, and home.
  h.RunFrames(30);
  DrawAndPlay(WinningStroke());
  ASSERT_EQ(popup(), "ResultSuccess");
  h.RunSeconds(1);
  Tap(popupPath("Panel/Home"));
  ExpectHome();
}

TEST_F(LevelLoopTest, AFailedRunOffersRetryAndHintRetriesAndHome) {
  OpenLevelOneFromTheMenu();
  const Run run = DrawAndPlay(LosingStroke());
  ASSERT_GE(run.counterMax, 1);
  ASSERT_FALSE(run.counters.empty());
  EXPECT_EQ(run.counters.front(), "0/" + std::to_string(run.counterMax));
  EXPECT_NE(run.counters.back(),
            std::to_string(run.counterMax) + "/" + std::to_string(run.counterMax))
      << "the apple is left";
  ASSERT_EQ(popup(), "ResultFail");
  h.RunSeconds(1);
  Shot("level_loop_failed");
  EXPECT_EQ(popupComponent<ResultFailedPopup>().hintCount->text, "x3");
  EXPECT_TRUE(popupComponent<ResultFailedPopup>().btnRetryHint->IsInteractable());

  // Retry: the same level's ready screen, one retry counted.
  Tap(popupPath("Panel/Retry"));
  ExpectReadyAgain(1);
  EXPECT_FALSE(LevelManager::UseHint);

  // Retry with a hint from the stock: one hint spent, the ready screen shows the hint outline.
  h.RunFrames(30);
  DrawAndPlay(LosingStroke());
  ASSERT_EQ(popup(), "ResultFail");
  h.RunSeconds(1);
  Tap(popupPath("Panel/RetryHint"));
  ExpectReadyAgain(2);
  EXPECT_TRUE(LevelManager::UseHint);
  EXPECT_EQ(profile().GetInventoryItem("Hint")->Count, 2);
  h.RunFrames(5);
  auto& ready = popupComponent<ReadyPopup>();
  EXPECT_FALSE(ready.btnShowHint->IsInteractable()) << "one hint per level";
  EXPECT_TRUE(ready.skribe->hintGraphic->enabled()) << "the hint outline is shown";

  // The next failure: the hint retry stays off; the gold hint without the gold opens the
  // shortage overlay and charges nothing.
  h.RunFrames(30);
  DrawAndPlay(LosingStroke());
  ASSERT_EQ(popup(), "ResultFail");
  h.RunSeconds(1);
  EXPECT_FALSE(popupComponent<ResultFailedPopup>().btnRetryHint->IsInteractable());
  EXPECT_EQ(profile().gold, 30u);
  Tap(popupPath("Panel/HintGold"));
  EXPECT_TRUE(main().NotEnoughPopupHandle.IsValid());
  EXPECT_EQ(profile().gold, 30u);
  EXPECT_EQ(popup(), "ResultFail");
  main().NotEnoughPopupHandle.Release();
  h.RunFrames(2);

  // With the gold: the regular hint's price is charged and the ready screen reopens.
  const uint32_t price =
      static_cast<uint32_t>(std::lround(profile().shopDataList->FindShopData("SHOP604")->cost));
  ASSERT_GT(price, 30u) << "the first run's gold does not buy a hint";
  profile().gold = 150;
  Tap(popupPath("Panel/HintGold"));
  ExpectReadyAgain(3);
  EXPECT_EQ(profile().gold, 150u - price);

  // Home from the next failure.
  h.RunFrames(30);
  DrawAndPlay(LosingStroke());
  ASSERT_EQ(popup(), "ResultFail");
  h.RunSeconds(1);
  Tap(popupPath("Panel/Close"));
  ExpectHome();
}

TEST_F(LevelLoopTest, TheAdvertisementHintRetriesWithTheHintOnlyWhenWatchedToTheEnd) {
  OpenLevelOneFromTheMenu();
  DrawAndPlay(LosingStroke());
  ASSERT_EQ(popup(), "ResultFail");
  h.RunSeconds(1);
  auto* adButton = popupComponent<ResultFailedPopup>().btnAdHint.get();
  ASSERT_NE(adButton, nullptr);
  ASSERT_EQ(ADManager::Status(), ADStatus::READY);
  EXPECT_TRUE(adButton->button->IsInteractable());
  const auto hintButtonCentre = app::ScriptedInput::ReferenceCenterOf(adButton->gameObject());
  auto houseAd = [&] { return platform::GameObject::Find("HouseAd"); };
  EXPECT_EQ(houseAd(), nullptr) << "no advertisement before the player asks for one";

  // A reward another screen asked for (the hint shop's own SHOP602 cell) starts no retry.
  ADManager::OnAdRewardEvent.Invoke("SHOP602");
  h.RunFrames(2);
  EXPECT_EQ(popup(), "ResultFail");
  EXPECT_FALSE(LevelManager::UseHint);

  // Closed early: nothing is paid, the screen stays, the next advertisement loads.
  Tap(popupPath("Panel/HintAd"));
  ASSERT_NE(houseAd(), nullptr);
  h.RunSeconds(2);
  Tap("HouseAd/BtnClose");
  EXPECT_EQ(houseAd(), nullptr);
  h.RunFrames(2);
  EXPECT_EQ(popup(), "ResultFail");
  EXPECT_FALSE(LevelManager::UseHint);
  EXPECT_FALSE(adButton->button->IsInteractable()) << "greyed while the next one loads";
  EXPECT_TRUE(adButton->loadingLook->activeSelf());
  EXPECT_EQ(app::ScriptedInput::ReferenceCenterOf(adButton->gameObject()), hintButtonCentre)
      << "the button does not move";
  h.RunSeconds(1);
  EXPECT_TRUE(adButton->button->IsInteractable());
  EXPECT_FALSE(adButton->loadingLook->activeSelf());

  // Watched to the end: the retry starts with the hint.
  const int hints = profile().GetInventoryItem("Hint")->Count;
  Tap(popupPath("Panel/HintAd"));
  h.RunSeconds(6);
  ASSERT_NE(houseAd(), nullptr) << "the advertisement stays until the player closes it";
  Tap("HouseAd/BtnClose");
  ExpectReadyAgain(1);
  EXPECT_TRUE(LevelManager::UseHint);
  EXPECT_EQ(profile().GetInventoryItem("Hint")->Count, hints) << "the stock is not spent";
  h.RunFrames(5);
  EXPECT_TRUE(popupComponent<ReadyPopup>().skribe->hintGraphic->enabled());
}

TEST_F(LevelLoopTest, ThePreviewPlaysTheLevelAndTheHudReplaysItOrGoesBack) {
  OpenLevelOneFromTheMenu();
  Tap(popupPath("Bottom/Preview"));
  ASSERT_TRUE(h.RunUntil([&] { return state() == State::InGame; }, 10));
  EXPECT_TRUE(LevelManager::isPreview);
  const std::string top = "Canvas/Canvas_InGame/PlayMenu/Top/";
  EXPECT_TRUE(hud().btnPreviewBack->gameObject().activeInHierarchy());
  EXPECT_FALSE(hud().btnPause->gameObject().activeInHierarchy());
  auto& director = *character().director;
  EXPECT_TRUE(director.isPlaying());
  EXPECT_DOUBLE_EQ(director.rootSpeed(), 2.0) << "a preview runs at double speed";

  h.RunSeconds(1);
  Shot("level_loop_preview");
  const double before = director.time();
  EXPECT_GT(before, 1.0);
  Tap(top + "BtnRetry");
  EXPECT_LT(director.time(), before) << "retry in a preview replays it from its start";
  EXPECT_TRUE(director.isPlaying());
  EXPECT_EQ(state(), State::InGame);

  Tap(top + "BtnPreviewBack");
  ExpectReadyAgain(0);
  EXPECT_FALSE(LevelManager::isPreview && state() == State::InGame);
}

// Every weapon of the drawn kind in the scene: held, thrown, re-made, and the inactive template.
int WeaponsInTheScene(platform::Scene& scene) {
  return static_cast<int>(scene.FindObjectsOfType<ZorWeapon>(true).size());
}

TEST_F(LevelLoopTest, AResetLeavesNoWeaponOfTheRunSoTheNextStrokeIsAloneInTheHand) {
  // A failed run lasts past the timeline's weapon-make marker: a re-made copy joins the drawn
  // weapon in the hand.
  OpenLevelOneFromTheMenu();
  DrawAndPlay(LosingStroke());
  ASSERT_EQ(popup(), "ResultFail");
  ASSERT_GE(WeaponsInTheScene(h.scene()), 3) << "drawn, template and re-made weapons";

  // Retry: nothing of those weapons stays, the stored outline of the attempt does.
  h.RunSeconds(1);
  Tap(popupPath("Panel/Retry"));
  ExpectReadyAgain(1);
  EXPECT_EQ(WeaponsInTheScene(h.scene()), 0);
  EXPECT_FALSE(LevelManager::swordShapeHistory.empty());

  // The next stroke's weapon and its template are all the run has, so it earns what it earns
  // alone: the losing blade fails again.
  h.Stroke(LosingStroke());
  ASSERT_TRUE(h.RunUntil([&] { return state() == State::InGame; }, 10));
  EXPECT_EQ(WeaponsInTheScene(h.scene()), 2);
  ASSERT_TRUE(h.RunUntil([&] { return popup() == "ResultFail" || popup() == "ResultSuccess"; },
                         kRunFrames));
  EXPECT_EQ(popup(), "ResultFail");

  // Home and the menus keep no weapon either.
  h.RunSeconds(1);
  Tap(popupPath("Panel/Close"));
  ExpectHome();
  EXPECT_EQ(WeaponsInTheScene(h.scene()), 0);
}

TEST_F(LevelLoopTest, BackKeyAtEachMomentOfARun) {
  OpenLevelOneFromTheMenu();
  h.Stroke(WinningStroke());
  ASSERT_TRUE(h.RunUntil([&] { return state() == State::InGame; }, 10));
  h.RunFrames(30);

  // During the run: the pause popup; back again closes it and the run goes on.
  h.PressBack();
  h.RunFrames(2);
  EXPECT_EQ(state(), State::InGame);
  EXPECT_EQ(popup(), "Pause");
  h.PressBack();
  h.RunFrames(2);
  EXPECT_EQ(popup(), "None");
  EXPECT_EQ(state(), State::InGame);

  // In the end delay (the last target struck, the verdict pending): back does nothing, the win
  // is kept.
  ASSERT_TRUE(h.RunUntil([&] { return LevelManager::CheckLeftItem() == 0; }, kRunFrames));
  ASSERT_FALSE(LevelManager::isGameOver);
  h.PressBack();
  h.RunFrames(2);
  EXPECT_EQ(state(), State::InGame);
  EXPECT_EQ(popup(), "None");
  ASSERT_TRUE(h.RunUntil([&] { return popup() == "ResultSuccess"; }, kRunFrames));
  EXPECT_EQ(profile().LastOpenStage, 1) << "the win opened the next level";

  // A preview run: back retries it (the ready screen again, no retry counted).
  h.RunSeconds(1);
  Tap(popupPath("Panel/Retry"));
  ExpectReadyAgain(1);
  Tap(popupPath("Bottom/Preview"));
  ASSERT_TRUE(h.RunUntil([&] { return state() == State::InGame; }, 10));
  h.RunFrames(30);
  h.PressBack();
  ExpectReadyAgain(1);
}

TEST_F(LevelLoopTest, BackInTheShopReachedFromTheReadyScreenIsTheShopsOwnBack) {
  // The shop from the tab bar, and back there.
  Tap("Canvas/Canvas_Tab/BtnShop");
  ASSERT_TRUE(h.RunUntil([&] { return state() == State::Shop; }, kScreenFrames));
  h.PressBack();
  h.RunFrames(5);
  const State fromTheMenu = state();
  main().ChangeState(State::Main);
  h.RunFrames(5);

  OpenLevelOneFromTheMenu();
  Tap(popupPath("Top/Shop"));
  ASSERT_TRUE(h.RunUntil([&] { return state() == State::Shop; }, kScreenFrames));
  h.RunFrames(5);
  h.PressBack();
  h.RunFrames(5);
  EXPECT_EQ(state(), fromTheMenu);
}

// The idle motion bound to the run's timeline.
std::string RunIdle(CharacterControl& character) {
  const auto& timeline = character.director->asset();
  if (!timeline) return "";
  for (auto& track : timeline->GetOutputTracks()) {
    if (track->name != CharacterControl::kSpineTrack) continue;
    for (auto& clip : track->GetClips())
      if (auto* state = clip.asset_as<platform::SkeletonAnimationStateClip>())
        if (state->animationReference &&
            state->animationReference->name.rfind("basic_idle_event", 0) == 0)
          return state->animationReference->name;
  }
  return "";
}

TEST_F(LevelLoopTest, RunsPickTheirIdleMotionAndThePreviewShowsTheDrawnWeapon) {
  EXPECT_TRUE(MotionSelector::initComplete) << "the main scene fills the motion pools";
  OpenLevelOneFromTheMenu();
  auto* preview =
      main().weaponPreview ? main().weaponPreview->GetComponent<WeaponPreview>() : nullptr;
  ASSERT_NE(preview, nullptr) << "the main scene has a weapon preview";
  h.Stroke(WinningStroke());
  ASSERT_TRUE(h.RunUntil([&] { return state() == State::InGame; }, 10));
  ASSERT_TRUE(preview->line);
  EXPECT_TRUE(preview->line->enabled());
  EXPECT_GE(preview->line->Points().size(), 2u);
  EXPECT_TRUE(preview->gameObject().activeInHierarchy());

  // Preview runs pick an idle motion too; the timeline's own one is only one of five.
  std::set<std::string> idles{RunIdle(character())};
  StateHelper::RetryStatic();
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(h.RunUntil([&] { return popup() == "Ready"; }, kScreenFrames));
    h.RunFrames(2);
    Tap(popupPath("Bottom/Preview"));
    ASSERT_TRUE(h.RunUntil([&] { return state() == State::InGame; }, 10));
    idles.insert(RunIdle(character()));
    StateHelper::RetryStatic();
  }
  idles.erase("basic_idle_event_01");
  EXPECT_FALSE(idles.empty()) << "an idle motion other than the timeline's placeholder played";
}

TEST_F(LevelLoopTest, GoldSpentOnHintsAndTheFirstEndAreSavedAtOnce) {
  profile().gold = 350;
  profile().Save();
  const uint32_t price =
      static_cast<uint32_t>(std::lround(profile().shopDataList->FindShopData("SHOP604")->cost));
  OpenLevelOneFromTheMenu();
  // A hint for gold on the ready screen.
  Tap(popupPath("Bottom/HintGold"));
  EXPECT_EQ(profile().gold, 350u - price);
  profile().Load();
  EXPECT_EQ(profile().gold, 350u - price) << "the saved balance";

  // A failed run: its first end is saved.
  h.RunFrames(30);
  DrawAndPlay(LosingStroke());
  ASSERT_EQ(popup(), "ResultFail");
  profile().Load();
  EXPECT_TRUE(profile().GetClearData(0).IsTotalFirst);

  // A hint for gold on the failure screen.
  h.RunSeconds(1);
  Tap(popupPath("Panel/HintGold"));
  ExpectReadyAgain(1);
  EXPECT_EQ(profile().gold, 350u - 2 * price);
  profile().Load();
  EXPECT_EQ(profile().gold, 350u - 2 * price);
}

TEST_F(LevelLoopTest, ALastOpenStageBeyondTheTableOpensTheLastLevelAndIsKept) {
  // A cloud copy from a version with more levels.
  profile().LastOpenStage = 40;
  profile().Save();
  platform::SceneManager::LoadSceneNow("Main");
  h.RunFrames(2);
  const int last = main().maxLevel - 1;
  ASSERT_GT(last, 0);
  EXPECT_EQ(main().currentLevel, last);
  EXPECT_EQ(LocalizeCurrentLevel::GetSourceValue(), last);

  // The stage list marks the last level as the one to play.
  Tap("Canvas/Canvas_Main/BtnStages");
  ASSERT_TRUE(h.RunUntil([&] { return popup() == "StageList"; }, kScreenFrames));
  h.RunFrames(2);
  EXPECT_EQ(StageList::lastOpenStage, last);
  main().ClosePopup();
  h.RunFrames(2);

  // Play: the last level's ready screen and its label.
  Tap("Canvas/Canvas_Main/BtnPlay");
  ASSERT_TRUE(h.RunUntil([&] { return popup() == "Ready"; }, kScreenFrames));
  EXPECT_EQ(main().currentLevel, last);
  h.RunFrames(2);
  EXPECT_EQ(h.scene().Find(popupPath("Top/Level/Text"))->GetComponent<platform::Text>()->text,
            "LEVEL " + std::to_string(last + 1));

  // Next from the last level goes home; the stored value is never rewritten.
  main().NextLevel();
  h.RunFrames(5);
  EXPECT_EQ(state(), State::Main);
  profile().Load();
  EXPECT_EQ(profile().LastOpenStage, 40);
}
}  // namespace
