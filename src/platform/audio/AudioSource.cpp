/*
 * Forwards a component's play and stop calls to the current backend, while playing_ remembers
 * whether this source started the music. A source that never did leaves the shared music channel
 * alone when disabled.
 */
#include "platform/audio/AudioSource.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/audio/Audio.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(AudioSource);

void AudioSource::Play() {
  auto c = AudioClip::Load(clip.address());
  if (!c) return;
  // Muted music still starts, at volume 0, whereas muted effects are dropped.
  Audio::backend().PlayMusic(*c, loop, mute ? 0.0f : volume);
  playing_ = true;
}

void AudioSource::Stop() {
  if (!playing_) return;
  Audio::backend().StopMusic();
  playing_ = false;
}

bool AudioSource::isPlaying() const { return playing_ && Audio::backend().IsMusicPlaying(); }

void AudioSource::PlayOneShot(const AudioClip& effect, float volumeScale) {
  if (mute) return;
  Audio::backend().PlayEffect(effect, volume * volumeScale);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
