#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/TrackEntry.h"

namespace platform {

// Plays animations of one skeleton on numbered tracks: each track has a current entry and a
// queue of entries that follow it. Higher tracks are applied over lower ones. Events (start,
// complete, end) are delivered after the bookkeeping of each call, on the entry and on the state.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

  // Replaces the track's current entry (and drops its queue). nullptr, with a warning in the
  // log, when the skeleton has no animation of that name.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // Queues an animation after the track's last entry. `delay` > 0: seconds after the start of
  // that entry; `delay` <= 0: when it ends (for a looping current entry, at the end of its
  // current loop) plus `delay`. On an empty track it starts after `delay` seconds.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                           float delay);
  // The track's current entry, nullptr when empty.
  TrackEntry* GetCurrent(int track) const;
  std::shared_ptr<TrackEntry> GetCurrentShared(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Advances every track by `seconds` (times `timeScale`).
  void Update(float seconds);
  // Poses the skeleton: bones from the set-up pose, then each track's animation in order.
  void Apply(Skeleton& skeleton) const;

  // Multiplier of every track's time; 1 by default.
  float timeScale = 1;

  Event<TrackEntry&> start;
  Event<TrackEntry&> complete;
  Event<TrackEntry&> end;

 private:
  enum class Kind { Start, Complete, End };
  std::shared_ptr<TrackEntry> NewEntry(int track, std::string_view name, bool loop);
  void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry) {
    pending_.emplace_back(kind, entry);
  }
  void Drain();
  void EnsureTrack(int track);
  void QueueCompletions(const std::shared_ptr<TrackEntry>& entry, float before);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<std::pair<Kind, std::shared_ptr<TrackEntry>>> pending_;
  bool draining_ = false;
};

}  // namespace platform
