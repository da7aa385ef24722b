/*
 * Plays effects and music through one audio source, on an object built from an asset at the first
 * request. Static calls such as PlayEffect and ToggleBgm reach it through Instance(), which
 * returns null on failure, so callers test the pointer. The switches live in PlayerData and are
 * read at each start, not cached here. Awake has to record the game's clip before SetMenuMusic can
 * swap clips.
 */
#include "services/SoundManager.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneApi.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "profile/PlayerData.h"

PLATFORM_REGISTER_COMPONENT(SoundManager);

namespace {
void ResetSoundManager() { SoundManager::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetSoundManager);

void SoundManager::Reset() {
  instance.reset();
  OnEffect.Clear();
}

void SoundManager::PlayEffect(int id) {
  OnEffect.Invoke(id);
  if (SoundManager* sound = Instance()) sound->PlaySfx(id);
}

bool SoundManager::IsBgm() { return PlayerData::Instance().IsBgm; }
bool SoundManager::IsSfx() { return PlayerData::Instance().IsSfx; }
void SoundManager::SetBgm(bool on) { PlayerData::Instance().IsBgm = on; }
void SoundManager::SetSfx(bool on) { PlayerData::Instance().IsSfx = on; }
void SoundManager::ToggleSfx() { SetSfx(!IsSfx()); }

void SoundManager::ToggleBgm() {
  // The switch is flipped first because PlayBGM reads it: called before the flip, it would still
  // see the music off and return.
  SetBgm(!IsBgm());
  if (SoundManager* sound = Instance()) {
    if (IsBgm())
      sound->PlayBGM();
    else
      sound->StopBGM();
  }
}

void SoundManager::Awake() {
  // A source already set on the component is kept; otherwise the one on the same object is used.
  if (!audioSource) audioSource = gameObject().GetComponent<platform::AudioSource>();
  // Remembered here because SetMenuMusic overwrites the source's clip and needs this address to
  // switch back.
  if (audioSource) gameMusic_ = audioSource->clip.address();
}

SoundManager* SoundManager::Instance() {
  // Later calls return here, so the wait for the asset happens again only if the previous attempt
  // failed or Reset dropped the reference.
  if (instance) return instance.get();
  auto op = platform::AssetStore::Instance().InstantiateAsync("SoundManager");
  const platform::Ref<platform::GameObject>& object = op->WaitForCompletion();
  if (!op->Succeeded() || !object) {
    platform::Debug::LogError("SoundManager could not be created: " + op->error());
    return nullptr;
  }
  platform::DontDestroyOnLoad(object.get());
  SoundManager* manager = object->GetComponent<SoundManager>();
  if (!manager) {
    platform::Debug::LogError("the asset \"SoundManager\" has no SoundManager component");
    return nullptr;
  }
  instance = manager;
  return manager;
}

void SoundManager::PlaySfx(int id) {
  if (!IsSfx() || !audioSource) return;
  // An id outside the list is an authoring mistake; it plays nothing rather than crash.
  if (id < 0 || id >= static_cast<int>(audioClips.size())) {
    platform::Debug::LogWarning("sound effect " + std::to_string(id) + " is not in the clip list");
    return;
  }
  if (audioClips[id].empty()) return;
  // A second start of the same clip in one frame would only double its loudness.
  if (startedFrame_.size() != audioClips.size()) startedFrame_.assign(audioClips.size(), -1);
  const int64_t frame = platform::Time::frameCount();
  // Entries begin at -1, meaning not started. If clip 2 started in frame 500, another request in
  // frame 500 stops here, while one in frame 501 plays.
  if (startedFrame_[static_cast<size_t>(id)] == frame) return;
  startedFrame_[static_cast<size_t>(id)] = frame;
  if (auto clip = platform::AudioClip::Load(audioClips[id].address()))
    audioSource->PlayOneShot(*clip, effectGain);
}

void SoundManager::SetMenuMusic(bool menu) {
  // `menu_` starts false, matching the game clip the source begins with, so a first call with
  // false changes nothing.
  if (!audioSource || menuMusic.empty() || menu == menu_) return;
  menu_ = menu;
  // Read before the clip is replaced. With the music stopped, only the clip changes, and the next
  // PlayBGM starts the new one.
  const bool playing = audioSource->isPlaying();
  audioSource->clip = platform::AssetReference(menu ? menuMusic.address() : gameMusic_);
  if (playing) {
    audioSource->Stop();
    PlayBGM();
  }
}

void SoundManager::PlayBGM() {
  if (!IsBgm() || !audioSource) return;
  audioSource->loop = true;
  audioSource->Play();
}

void SoundManager::StopBGM() {
  // Does not look at the switch, since ToggleBgm calls it when the switch is already off.
  if (audioSource) audioSource->Stop();
}
