// The SDL_mixer backend on the dummy audio driver decodes and plays the shipped clips.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Debug.h"

using namespace platform;

namespace {

TEST(SdlAudioBackendTest, PlaysEveryShippedClipOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = SdlAudioBackend::Open(error);
  ASSERT_TRUE(backend) << error;
  int warnings = 0;
  Debug::SetListener(
      [&](Debug::Level level, std::string_view) { warnings += level >= Debug::Level::Warning; });
  const std::filesystem::path sounds = std::filesystem::path(INKBLADE_CONTENT_DIR) / "sounds";
  int clips = 0;
  for (auto& entry : std::filesystem::directory_iterator(sounds)) {
    AudioClip clip(entry.path().filename().string(), entry.path());
    if (entry.path().filename() == "music_loop.wav") {
      backend->PlayMusic(clip, true, 0.5f);
      EXPECT_TRUE(backend->IsMusicPlaying());
    } else {
      backend->PlayEffect(clip, 1);
    }
    ++clips;
  }
  EXPECT_GE(clips, 12);  // eleven effects and the music loop at least
  EXPECT_EQ(warnings, 0);
  backend->StopMusic();
  EXPECT_FALSE(backend->IsMusicPlaying());
  // A file that is not a sound is a warning, not a crash.
  backend->PlayEffect(AudioClip("bogus", sounds / ".." / "catalogue.json"), 1);
  EXPECT_EQ(warnings, 1);
  Debug::SetListener(nullptr);
}

}  // namespace
