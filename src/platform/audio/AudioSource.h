#pragma once

#include <memory>

#include "platform/assets/AssetReference.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

// The game's sound source: its own clip plays on the music channel (looping when `loop`), and
// PlayOneShot plays effects over it.
class AudioSource : public Component {
 public:
  AssetReference clip;
  bool loop = false;
  // 0 … 1.
  float volume = 1.0f;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  void PlayOneShot(const AudioClip& effect, float volumeScale = 1.0f);

  void Awake() override {
    if (playOnAwake) Play();
  }
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("clip", clip);
    v.Field("loop", loop);
    v.Field("volume", volume);
    v.Field("playOnAwake", playOnAwake);
    v.Field("mute", mute);
  }

 private:
  bool playing_ = false;
};

}  // namespace platform
