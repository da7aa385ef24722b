#pragma once

#include "platform/audio/AudioClip.h"

namespace platform {

// What the game needs of a sound device: one looping music source and overlapping one-shot
// effects. Volumes are 0 … 1.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` on the music source, replacing what it played.
  virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  // Plays `clip` once over whatever is playing.
  virtual void PlayEffect(const AudioClip& clip, float volume) = 0;
};

}  // namespace platform
