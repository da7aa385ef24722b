#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform {

// One animation set or queued on a track of an AnimationState. Listeners of its events are
// called after the state's update, so they may set or queue animations themselves.
class TrackEntry {
 public:
  const Animation& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name; }
  int trackIndex() const { return trackIndex_; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // Seconds since the entry became current (after its delay), scaled by its time scale.
  float trackTime() const { return trackTime_; }
  void setTrackTime(float t) { trackTime_ = t; }
  // Seconds: while queued, from the start of the previous entry to this one's start; while
  // current, what is left to wait before its time starts running.
  float delay() const { return delay_; }
  // Multiplier of the entry's time; 1 by default.
  float timeScale = 1;
  // The animation's length in seconds.
  float duration() const { return animation_->duration; }
  // True once the animation has played to its end at least once.
  bool IsComplete() const { return trackTime_ >= animation_->duration; }
  // The entry queued to follow this one, or nullptr.
  TrackEntry* next() const { return next_.get(); }
  // The time the animation is posed at: wrapped when looping, held at the end otherwise.
  float AnimationTime() const;

  // The entry became current.
  Event<TrackEntry&> start;
  // The animation reached its end: once per loop when looping, once otherwise.
  Event<TrackEntry&> complete;
  // The entry stopped being current (replaced, followed by its queued entry, or cleared).
  Event<TrackEntry&> end;

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  std::shared_ptr<const SkeletonData> data_;  // keeps `animation_` alive
  int trackIndex_ = 0;
  bool loop_ = false;
  float trackTime_ = 0;
  float delay_ = 0;
  std::shared_ptr<TrackEntry> next_;
};

}  // namespace platform
