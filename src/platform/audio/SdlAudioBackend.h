#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

// The SDL_mixer backend. Implemented: WAV and OGG clips decoded once and kept, the music on a
// reserved channel (looping or once), up to 15 overlapping effects, volumes. With
// SDL_AUDIODRIVER=dummy it runs without a sound device.
class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the sound device; nullptr and `error` when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;

  void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void PlayEffect(const AudioClip& clip, float volume) override;

 private:
  SdlAudioBackend() = default;
  Mix_Chunk* Chunk(const AudioClip& clip);
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace platform
