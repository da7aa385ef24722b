#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;
constexpr int kMusicFadeMs = 40;

int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // the music's channel is never taken by an effect
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.name());
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.file().string().c_str());
  if (!chunk)
    Debug::LogWarning("sound '" + clip.name() + "' could not be decoded: " + Mix_GetError());
  chunks_[clip.name()] = chunk;
  return chunk;
}

void SdlAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // Halting first ends a fade-out still under way and gives the channel its volume back.
  Mix_HaltChannel(kMusicChannel);
  Mix_Volume(kMusicChannel, MixVolume(volume));
  Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

// Switching the music off fades it out over a few tens of milliseconds instead of cutting the
// wave mid-cycle (a click).
void SdlAudioBackend::StopMusic() { Mix_FadeOutChannel(kMusicChannel, kMusicFadeMs); }

bool SdlAudioBackend::IsMusicPlaying() const {
  return Mix_Playing(kMusicChannel) != 0 && Mix_FadingChannel(kMusicChannel) != MIX_FADING_OUT;
}

void SdlAudioBackend::PlayEffect(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace platform
