/*
 * Plays clips through SDL_mixer, whose functions are found at run time and reached through the
 * `mix` table. Open fills that table, starts SDL audio and reserves channel 0, so a backend object
 * exists only once all of this worked. Both music and effects are decoded chunks kept by clip name
 * in chunks_; they belong to the backend and are freed in its destructor.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/SharedLibrary.h"

namespace platform {

namespace {

// The SDL_mixer functions used here, looked up when the first backend opens (SDL_mixer is not
// loaded at start-up).
struct MixerApi {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_FadeOutChannel) FadeOutChannel = nullptr;
  decltype(&::Mix_FadingChannel) FadingChannel = nullptr;
};

// Stays null until every function has been found, and then points at the table for the rest of the
// process.
const MixerApi* mix = nullptr;

bool LoadMixer(std::string& error) {
  static SharedLibrary library;
  static MixerApi api;
  if (mix) return true;
  bool ok = library.Open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, error);
  // After the first failure `ok` stays false and the remaining lookups are skipped, so `error`
  // keeps the message of the one that failed.
  auto get = [&](const char* name, auto*& out) { ok = ok && library.Get(name, out, error); };
  get("Mix_OpenAudio", api.OpenAudio);
  get("Mix_CloseAudio", api.CloseAudio);
  get("Mix_AllocateChannels", api.AllocateChannels);
  get("Mix_ReserveChannels", api.ReserveChannels);
  get("Mix_LoadWAV", api.LoadWAV);
  get("Mix_FreeChunk", api.FreeChunk);
  get("Mix_Volume", api.Volume);
  get("Mix_PlayChannel", api.PlayChannel);
  get("Mix_HaltChannel", api.HaltChannel);
  get("Mix_Playing", api.Playing);
  get("Mix_FadeOutChannel", api.FadeOutChannel);
  get("Mix_FadingChannel", api.FadingChannel);
  if (!ok) {
    error = "SDL_mixer: " + error;
    return false;
  }
  mix = &api;
  return true;
}

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;
constexpr int kMusicFadeMs = 40;

int MixVolume(float v) {
  // Out-of-range volumes are clamped before scaling to SDL_mixer's 0 to 128; 0.5 gives 64 and 1.7
  // gives 128.
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (!LoadMixer(error)) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = SDL_GetError();
    // Undoes the SDL_InitSubSystem above, since no backend object will exist whose destructor
    // could do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix->AllocateChannels(kChannels);
  mix->ReserveChannels(1);  // the music's channel is never taken by an effect
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
  // Channel -1 means all of them: nothing may still be playing a chunk when it is freed, and
  // chunks go before the mixer closes.
  mix->HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) mix->FreeChunk(chunk);
  mix->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.name());
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = mix->LoadWAV(clip.file().string().c_str());
  if (!chunk)
    Debug::LogWarning("sound '" + clip.name() + "' could not be decoded: " + SDL_GetError());
  // A failed decode is stored as null, so the file is not tried again and the warning appears once
  // per clip name.
  chunks_[clip.name()] = chunk;
  return chunk;
}

void SdlAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // Halting first ends a fade-out still under way and gives the channel its volume back.
  mix->HaltChannel(kMusicChannel);
  mix->Volume(kMusicChannel, MixVolume(volume));
  // The loop count is the number of repeats: -1 repeats without end, 0 plays once.
  mix->PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

// Switching the music off fades it out over a few tens of milliseconds instead of cutting the
// wave mid-cycle (a click).
void SdlAudioBackend::StopMusic() { mix->FadeOutChannel(kMusicChannel, kMusicFadeMs); }

bool SdlAudioBackend::IsMusicPlaying() const {
  // A channel that is fading out still counts as playing in SDL_mixer, so the fade is checked too;
  // the music reads as stopped right after StopMusic.
  return mix->Playing(kMusicChannel) != 0 && mix->FadingChannel(kMusicChannel) != MIX_FADING_OUT;
}

void SdlAudioBackend::PlayEffect(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // Channel -1 asks for a free unreserved one. With all 15 busy the result is -1 and the effect is
  // dropped.
  const int channel = mix->PlayChannel(-1, chunk, 0);
  // Set for each effect, because a channel keeps the volume its previous sound was given.
  if (channel >= 0) mix->Volume(channel, MixVolume(volume));
}

}  // namespace platform
