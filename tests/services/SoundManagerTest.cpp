// The sound object, its switches, and the two components that make sounds without code.

#include <gtest/gtest.h>

#include "platform/assets/SceneManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "profile/PlayerData.h"
#include "services/AutoPlaySound.h"
#include "services/ButtonSound.h"
#include "services/SoundManager.h"
#include "support/Harness.h"
#include "support/UITestScene.h"

using namespace platform;

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  testing_support::Harness h;
  NullAudioBackend& audio() { return *Audio::null(); }
  std::vector<std::string> effects() { return audio().effects(); }
};

TEST_F(SoundManagerTest, InstanceIsBuiltFromTheAssetOnceAndSurvivesSceneLoads) {
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(SoundManager::Instance(), sound);
  ASSERT_TRUE(sound->audioSource);
  // Every effect id the game plays has a clip.
  for (int id : {2, 3, 6, 7, 8, 9, 11, 12, 13, 18, 19, 20, 21}) {
    ASSERT_LT(id, static_cast<int>(sound->audioClips.size()));
    EXPECT_FALSE(sound->audioClips[id].empty()) << id;
    EXPECT_TRUE(AudioClip::Load(sound->audioClips[id].address())) << id;
  }
  EXPECT_TRUE(AudioClip::Load(sound->audioSource->clip.address()));
  SceneManager::LoadScene("Start");
  h.RunFrames(2);
  EXPECT_EQ(SoundManager::Instance(), sound);
}

TEST_F(SoundManagerTest, EffectsOverlapOnTheSourceAndObeyTheSwitch) {
  SoundManager* sound = SoundManager::Instance();
  sound->PlayBGM();
  sound->PlaySfx(7);
  sound->PlaySfx(8);
  EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/sfx_07.wav", "sounds/sfx_08.wav"}));
  EXPECT_TRUE(audio().IsMusicPlaying());  // one-shots leave the music alone

  // The switch is the player profile's.
  PlayerData::Instance().IsSfx = false;
  EXPECT_FALSE(SoundManager::IsSfx());
  audio().Clear();
  sound->PlaySfx(7);
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(audio().IsMusicPlaying());
  // Ids without a clip or outside the list play nothing.
  SoundManager::SetSfx(true);
  sound->PlaySfx(4);
  sound->PlaySfx(99);
  sound->PlaySfx(-1);
  EXPECT_TRUE(effects().empty());
}

// Effects starting together: one copy of a clip per frame, each at the effects' gain, so a hit
// and two stars in the same frame do not add up past full scale.
TEST_F(SoundManagerTest, AClipStartsOncePerFrameAtTheEffectsGain) {
  SoundManager* sound = SoundManager::Instance();
  ASSERT_LT(sound->effectGain, 0.8f) << "a few dB of headroom";
  sound->PlaySfx(18);
  sound->PlaySfx(18);
  sound->PlaySfx(7);
  EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/sfx_18.wav", "sounds/sfx_07.wav"}));
  for (const auto& play : audio().plays()) {
    if (play.kind == NullAudioBackend::Kind::Effect) {
      EXPECT_FLOAT_EQ(play.volume, sound->audioSource->volume * sound->effectGain);
    }
  }
  h.RunFrame();
  sound->PlaySfx(18);
  EXPECT_EQ(effects().size(), 3u) << "the next frame starts it again";
}

TEST_F(SoundManagerTest, MusicStartsLoopingOnlyWhenItsSwitchIsOn) {
  SoundManager* sound = SoundManager::Instance();
  SoundManager::SetBgm(false);
  sound->PlayBGM();
  EXPECT_FALSE(audio().IsMusicPlaying());
  SoundManager::SetBgm(true);
  sound->PlayBGM();
  EXPECT_TRUE(audio().IsMusicPlaying());
  EXPECT_TRUE(audio().musicLoops());
  EXPECT_EQ(audio().musicClip(), "sounds/music_loop.wav");
  // The menus' theme replaces the loop while it plays, and back.
  sound->SetMenuMusic(true);
  EXPECT_EQ(audio().musicClip(), "sounds/music_menu.wav");
  EXPECT_TRUE(audio().IsMusicPlaying());
  sound->SetMenuMusic(false);
  EXPECT_EQ(audio().musicClip(), "sounds/music_loop.wav");
  sound->StopBGM();
  EXPECT_FALSE(audio().IsMusicPlaying());
}

TEST_F(SoundManagerTest, ButtonSoundPlaysOnEveryTapAlongsideTheButtonsAction) {
  GameObject* canvas = ui_test::MakeUIRoot(h);
  GameObject* go = ui_test::MakeImage(h, canvas, "Btn", {0, 0}, {200, 100});
  auto* button = go->AddComponent<Button>();
  int actions = 0;
  button->onClick.Add([&] { ++actions; });
  go->AddComponent<ButtonSound>()->soundId = 3;
  h.RunFrame();
  for (int i = 0; i < 3; ++i) {
    Input::Tap(ui_test::Screen({0, 0}));
    h.RunFrame();
  }
  EXPECT_EQ(actions, 3);
  EXPECT_EQ(effects(), std::vector<std::string>(3, "sounds/sfx_03.wav"));
  SoundManager::SetSfx(false);
  Input::Tap(ui_test::Screen({0, 0}));
  h.RunFrame();
  EXPECT_EQ(actions, 4);
  EXPECT_EQ(effects().size(), 3u);
}

TEST_F(SoundManagerTest, AutoPlaySoundPlaysEachTimeItsObjectIsShown) {
  struct Case {
    int soundId;
    bool isAutoPlay;
    size_t plays;  // after being shown twice
  };
  for (const Case c : {Case{6, true, 2}, Case{6, false, 0}, Case{-1, true, 0}}) {
    audio().Clear();
    GameObject* go = h.scene().CreateGameObject("Popup");
    go->SetActive(false);
    auto* auto_ = go->AddComponent<AutoPlaySound>();
    auto_->soundId = c.soundId;
    auto_->isAutoPlay = c.isAutoPlay;
    // Shown in two frames (a clip starts at most once per frame).
    go->SetActive(true);
    h.RunFrame();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(effects().size(), c.plays) << c.soundId << c.isAutoPlay;
    auto_->PlaySFX(-5);
    EXPECT_EQ(effects().size(), c.plays);
    h.RunFrame();
    auto_->PlaySound();
    EXPECT_EQ(effects().size(), c.plays + (c.soundId >= 0 ? 1 : 0));
  }
}

}  // namespace
