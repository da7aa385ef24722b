/*
 * Drives the pause popup through a booted game and checks that it freezes a run, resumes it and
 * reports the way it was left. SetUp starts a run and gives it a 30 second timeline, so "frozen"
 * can be read from both the global time scale and the director's clock. Each test then opens the
 * popup through the HUD's pause button and leaves it by the back key, the quit question, retry, or
 * not at all. What the player chose is read back from the recorded analytics events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RecordingAnalyticsService.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/Image.h"
#include "screens/DescriptionPopup.h"
#include "screens/PausePopup.h"
#include "screens/ScreensFixture.h"
#include "services/SoundManager.h"

namespace screens_test {
namespace {

class PausePopupTest : public ScreensFixture {
 protected:
  // StartRun has to come first, since the timeline object is added to the scene of a run already
  // under way. The five frames at the end let the timeline move off its start, so a resumed clock
  // can be told from one that was restarted.
  void SetUp() override {
    StartRun();
    // The run's timeline player.
    auto* go = h.scene().CreateGameObject("Run");
    director = go->AddComponent<platform::PlayableDirector>();
    director->playOnAwake = false;
    director->Play(platform::TimelineAsset::FromJson(
        nlohmann::json::parse(R"({"duration": 30, "tracks": []})"), "run.json"));
    h.RunFrames(5);
  }
  // An ASSERT in a helper returns from the helper alone, so after a failure here the calling test
  // still goes on.
  void Pause() {
    Tap(&main().canvasScene[3]->FindChild("PlayMenu/Top/BtnPause")->transform().gameObject());
    ASSERT_EQ(popupName(), "Pause");
  }
  PausePopup* popup() { return popupGo()->GetComponent<PausePopup>(); }
  // Turns each parameter of the FlowInGame events into "key/value", in recording order. Comparing
  // the whole vector therefore also catches a choice that is reported twice.
  std::vector<std::string> Flows() {
    std::vector<std::string> out;
    for (auto& e : analytics->events)
      if (e.name == "FlowInGame")
        for (auto& [k, v] : e.params) out.push_back(k + "/" + v);
    return out;
  }

  platform::PlayableDirector* director = nullptr;
};

TEST_F(PausePopupTest, PauseFreezesTheRunAndClosingResumesItWhereItStood) {
  Pause();
  h.RunFrame();
  // Read after one frame in the paused state, so the exact comparison below sets two frozen values
  // against each other.
  const double at = director->time();
  EXPECT_EQ(director->state(), platform::PlayableDirector::PlayState::Paused);
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  h.RunSeconds(1);
  EXPECT_EQ(director->time(), at);

  main().BackKey();  // the back key closes the pause popup
  EXPECT_EQ(popupName(), "None");
  h.RunFrame();  // the closed popup goes at the end of the frame
  EXPECT_EQ(director->state(), platform::PlayableDirector::PlayState::Playing);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  h.RunFrames(3);
  EXPECT_GT(director->time(), at);
}

TEST_F(PausePopupTest, NoOnTheQuitQuestionBringsThePauseBackStillFrozen) {
  Pause();
  const double at = director->time();
  Tap("Panel/Home");
  EXPECT_EQ(popupName(), "Description");
  EXPECT_EQ(DescriptionPopup::popupType, DescriptionPopupType::GOTO_MAIN);
  EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the run stays frozen behind the question";
  h.RunSeconds(0.5);
  EXPECT_EQ(director->time(), at);

  ASSERT_TRUE(DescriptionPopup::onNo);
  // The answer is given by calling the stored callback instead of tapping a button. The popup
  // switch needs the following frame before its name and the director are checked.
  DescriptionPopup::onNo();
  h.RunFrame();
  EXPECT_EQ(popupName(), "Pause");
  EXPECT_EQ(director->state(), platform::PlayableDirector::PlayState::Paused);
  // Answering No also clears the Yes callback, so a stale one cannot send a later question home.
  EXPECT_FALSE(DescriptionPopup::onYes);
  main().ClosePopup();
  // The time scale is back as soon as ClosePopup returns, while the director is checked one frame
  // later, once the popup is gone.
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  h.RunFrame();
  EXPECT_EQ(director->state(), platform::PlayableDirector::PlayState::Playing);
}

TEST_F(PausePopupTest, YesOnTheQuitQuestionGoesHomeAndReportsIt) {
  Pause();
  Tap("Panel/Home");
  DescriptionPopup::onYes();
  h.RunFrame();
  EXPECT_EQ(main().currentState(), State::Main);
  EXPECT_EQ(Flows(), std::vector<std::string>{"Pause/HOME"});
}

TEST_F(PausePopupTest, RetryReportsAndGoesBackToTheReadyScreen) {
  Pause();
  Tap("Panel/Retry");
  EXPECT_EQ(main().currentState(), State::InGameReady);
  EXPECT_EQ(Flows(), std::vector<std::string>{"Pause/RETRY"});
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(PausePopupTest, MusicAndSoundSwitchesFlipTheProfileAndTheirLooks) {
  // The switches start in opposite positions, and before the popup opens, because it takes its
  // first looks from the profile. Icon 0 is the look for on and icon 1 the look for off.
  profile().IsBgm = true;
  profile().IsSfx = false;
  Pause();
  auto* music = popup()->imageBgm.get();
  auto* sound = popup()->imageSfx.get();
  EXPECT_EQ(music->color, popup()->iconBgm[0]->color);
  EXPECT_EQ(sound->color, popup()->iconSfx[1]->color);

  Tap("Panel/Music/Btn");
  EXPECT_FALSE(profile().IsBgm);
  EXPECT_FALSE(SoundManager::IsBgm());
  EXPECT_EQ(music->color, popup()->iconBgm[1]->color);
  SoundManager* sounds = SoundManager::Instance();
  ASSERT_NE(sounds, nullptr);
  ASSERT_TRUE(sounds->audioSource);
  EXPECT_FALSE(sounds->audioSource->isPlaying()) << "the music stops at once";
  Tap("Panel/Music/Btn");
  EXPECT_TRUE(profile().IsBgm);
  EXPECT_TRUE(sounds->audioSource->isPlaying());
  EXPECT_TRUE(sounds->audioSource->loop);

  Tap("Panel/Sound/Btn");
  EXPECT_TRUE(profile().IsSfx);
  EXPECT_EQ(sound->color, popup()->iconSfx[0]->color);
}

}  // namespace
}  // namespace screens_test
