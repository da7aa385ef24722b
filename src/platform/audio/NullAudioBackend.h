#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// A silent backend that records what was played (headless runs, tests). The music counts as
// playing from PlayMusic until StopMusic; a one-shot music clip never ends on its own.
class NullAudioBackend final : public AudioBackend {
 public:
  enum class Kind { Music, Effect, Stop };
  struct Play {
    Kind kind;
    std::string clip;
    bool loop = false;
    float volume = 1;
  };

  void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override { return musicPlaying_; }
  void PlayEffect(const AudioClip& clip, float volume) override;

  const std::vector<Play>& plays() const { return plays_; }
  // The clip names of the effects played, in order.
  std::vector<std::string> effects() const;
  const std::string& musicClip() const { return music_; }
  bool musicLoops() const { return loop_; }
  void Clear() { plays_.clear(); }

 private:
  std::vector<Play> plays_;
  std::string music_;
  bool musicPlaying_ = false;
  bool loop_ = false;
};

}  // namespace platform
