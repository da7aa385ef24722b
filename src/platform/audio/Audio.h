#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend;

// The process's sound backend: a recording null backend until the window sets up the SDL_mixer
// one (and again after a reset).
class Audio {
 public:
  static AudioBackend& backend();
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // The null backend when it is the current one (tests read what was played), else nullptr.
  static NullAudioBackend* null();
  static void Reset();
};

}  // namespace platform
