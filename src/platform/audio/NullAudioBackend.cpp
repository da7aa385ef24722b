/*
 * Appends each call to a list in call order, and keeps the music's state beside it for queries.
 */
#include "platform/audio/NullAudioBackend.h"

namespace platform {

void NullAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  plays_.push_back({Kind::Music, clip.name(), loop, volume});
  music_ = clip.name();
  loop_ = loop;
  musicPlaying_ = true;
}

void NullAudioBackend::StopMusic() {
  // The stop entry names the music last started; music_ is kept, so musicClip() still returns that
  // name afterwards.
  plays_.push_back({Kind::Stop, music_, false, 0});
  musicPlaying_ = false;
}

void NullAudioBackend::PlayEffect(const AudioClip& clip, float volume) {
  plays_.push_back({Kind::Effect, clip.name(), false, volume});
}

std::vector<std::string> NullAudioBackend::effects() const {
  std::vector<std::string> out;
  for (auto& p : plays_)
    if (p.kind == Kind::Effect) out.push_back(p.clip);
  return out;
}

}  // namespace platform
