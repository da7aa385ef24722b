#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

// The one sound object: plays the background music (its audio source's own clip, looping; the
// menus have a theme of their own) and every sound effect, addressed by its index in
// `audioClips`, as overlapping one-shots on the same source. Both obey the player's switches
// IsBgm and IsSfx. Effects play at `effectGain` (headroom, so effects starting together do not
// clip) and a clip starts at most once per frame: two stars taken in one frame sound once.
class SoundManager : public platform::Component {
 public:
  // The effect clips by effect id (an empty entry plays nothing).
  std::vector<platform::AssetReference> audioClips;
  platform::Ref<platform::AudioSource> audioSource;
  // The menus' music (the source's own clip plays everywhere when empty).
  platform::AssetReference menuMusic;
  // Gain of every effect (0.7 is about 3 dB below full scale).
  float effectGain = 0.7f;

  // The sound object; on first use it is built from the asset "SoundManager" (waiting for it)
  // and kept across scene loads for the rest of the process. Nullptr only when that asset is
  // missing or broken (logged once per attempt).
  static SoundManager* Instance();

  // When IsSfx is on, plays audioClips[id] once over whatever is playing.
  void PlaySfx(int id);
  // Asks the sound object (created on first use) for effect `id`. Every request is announced on
  // OnEffect first, heard or not (the switch off, an empty clip entry, no sound object), so the
  // game's requests can be followed without listening to the mixer.
  static void PlayEffect(int id);
  static inline platform::Event<int> OnEffect;
  // When IsBgm is on, makes the source loop and starts it.
  void PlayBGM();
  void StopBGM();
  // Switches the music between the menus' theme and the game's loop; a change restarts it
  // when it is playing.
  void SetMenuMusic(bool menu);

  // The player's switches, read from and written to the player profile (PlayerData).
  static bool IsBgm();
  static bool IsSfx();
  static void SetBgm(bool on);
  static void SetSfx(bool on);
  // A switch of the settings or pause popup turned: the music starts or stops with it.
  static void ToggleBgm();
  static void ToggleSfx();

  static void Reset();

  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("audioClips", audioClips);
    v.Field("audioSource", audioSource);
    v.Field("menuMusic", menuMusic);
    v.Field("effectGain", effectGain);
  }

 private:
  static inline platform::Ref<SoundManager> instance;
  // The frame each effect id last started in.
  std::vector<int64_t> startedFrame_;
  // The source's own clip (the game's loop), taken at creation.
  std::string gameMusic_;
  bool menu_ = false;
};
