/*
 * Holds the one current backend in a function-local static, built on first use so that static
 * initialisers elsewhere can already call it. Wherever a null pointer would go in, a fresh null
 * backend takes its place, so backend() dereferences it unchecked.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/core/StaticReset.h"

namespace platform {

namespace {

std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}

void ResetAudio() { Audio::Reset(); }

}  // namespace

PLATFORM_STATIC_RESET(ResetAudio);

AudioBackend& Audio::backend() { return *Current(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  Current() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend* Audio::null() { return dynamic_cast<NullAudioBackend*>(Current().get()); }

void Audio::Reset() { Current() = std::make_unique<NullAudioBackend>(); }

}  // namespace platform
