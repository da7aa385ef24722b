/*
 * Advances timed animations on numbered tracks and writes their sampled keys into a skeleton's
 * bones. Update moves the track times and brings in queued followers; Apply only reads those
 * times. Events gather in pending_ while tracks change, and Drain delivers them afterwards, so a
 * listener that sets or clears an animation does not disturb a loop over tracks_.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"

namespace platform {

namespace {

// A frame step that spans more loops than this reports only this many completions, so a huge
// step on a very short animation cannot flood listeners.
constexpr int kMaxCompletionsPerUpdate = 8;

// The curve's value at `t`: held before the first key and after the last.
std::pair<float, float> Sample(const std::vector<CurveKey>& keys, float t) {
  // The keys must not be empty; ApplyAnimation checks that before each call. Past these two
  // returns t lies strictly between the first and last key, which keeps keys[i + 1] in range.
  if (t <= keys.front().time) return {keys.front().x, keys.front().y};
  if (t >= keys.back().time) return {keys.back().x, keys.back().y};
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const CurveKey& a = keys[i];
  const CurveKey& b = keys[i + 1];
  const float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  // The earlier key's curve shapes the whole span. With keys at 1 and 3 seconds, t = 1.5 gives f =
  // 0.25; Smooth turns that into 0.0625 * 2.5 = 0.15625, and Stepped into 0, which holds the
  // earlier value.
  switch (a.curve) {
    case CurveKey::Curve::Stepped:
      f = 0;
      break;
    case CurveKey::Curve::Smooth:
      f = f * f * (3 - 2 * f);
      break;
    case CurveKey::Curve::Linear:
      break;
  }
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// Keys are offsets for rotation and position but factors for scale, each taken against the set-up
// pose and not the bone's present value. A later track therefore replaces what an earlier one
// wrote to the same channel, and a channel without keys keeps what it has.
void ApplyAnimation(const Animation& animation, const SkeletonData& data, Skeleton& skeleton,
                    float time) {
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : animation.bones) {
    const BoneData& setup = data.bones[tl.bone];
    Skeleton::Bone& bone = bones[tl.bone];
    if (!tl.rotate.empty()) bone.rotation = setup.rotation + Sample(tl.rotate, time).first;
    if (!tl.translate.empty()) {
      auto [x, y] = Sample(tl.translate, time);
      bone.x = setup.x + x;
      bone.y = setup.y + y;
    }
    if (!tl.scale.empty()) {
      auto [x, y] = Sample(tl.scale, time);
      bone.scaleX = setup.scaleX * x;
      bone.scaleY = setup.scaleY * y;
    }
  }
}

}  // namespace

// With a duration of 2, a track time of 5 reads as 1 when looping and as 2 when not. The test for
// no length also keeps fmod from a zero divisor.
float TrackEntry::AnimationTime() const {
  const float d = animation_->duration;
  if (d <= 0) return 0;
  if (loop_) return std::fmod(trackTime_, d);
  return std::min(trackTime_, d);
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::string_view name, bool loop) {
  const Animation* animation = data_->FindAnimation(name);
  if (!animation) {
    Debug::LogWarning("AnimationState: the skeleton has no animation '" + std::string(name) + "'");
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->animation_ = animation;
  entry->data_ = data_;
  entry->trackIndex_ = track;
  entry->loop_ = loop;
  return entry;
}

void AnimationState::EnsureTrack(int track) {
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name,
                                                         bool loop) {
  if (track < 0) return nullptr;
  // The lookup comes before the track is touched, so an unknown name leaves the playing entry and
  // its queue as they were.
  auto entry = NewEntry(track, name, loop);
  if (!entry) return nullptr;
  EnsureTrack(track);
  if (auto& old = tracks_[track]) {
    // Cutting the link drops the followers without events, as they never started.
    old->next_.reset();
    Queue(Kind::End, old);
  }
  tracks_[track] = entry;
  Queue(Kind::Start, entry);
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name,
                                                         bool loop, float delay) {
  if (track < 0) return nullptr;
  auto entry = NewEntry(track, name, loop);
  if (!entry) return nullptr;
  EnsureTrack(track);
  if (!tracks_[track]) {
    entry->delay_ = std::max(delay, 0.0f);
    tracks_[track] = entry;
    Queue(Kind::Start, entry);
    Drain();
    return entry;
  }
  TrackEntry* last = tracks_[track].get();
  while (last->next_) last = last->next_.get();
  // The delay is turned into a track time of the last entry. A looping current entry of length 2
  // at time 5 gives 2 * (floor(2.5) + 1) = 6, so a delay of -0.5 becomes 5.5. An entry still
  // waiting in the queue counts with one length.
  if (delay <= 0) {
    float until = last->duration();
    if (last == tracks_[track].get() && last->loop_ && until > 0)
      until *= std::floor(last->trackTime_ / until) + 1;
    delay = std::max(until + delay, 0.0f);
  }
  entry->delay_ = delay;
  last->next_ = entry;
  return entry;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track].get() : nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrentShared(int track) const {
  return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track] : nullptr;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
  // The slot is emptied before Drain runs, so a listener of the end event finds the track free and
  // may fill it again.
  auto old = std::move(tracks_[track]);
  tracks_[track].reset();
  old->next_.reset();
  Queue(Kind::End, old);
  Drain();
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < trackCount(); ++i) {
    if (!tracks_[i]) continue;
    auto old = std::move(tracks_[i]);
    tracks_[i].reset();
    old->next_.reset();
    Queue(Kind::End, old);
  }
  // Drained once after the loop: a listener that started an animation on a higher track in between
  // would have it cleared by a later pass.
  Drain();
}

// Counts how often the step from `before` to now reached the animation's end. Looping with length
// 2, from 1.5 to 6.5, gives floor(3.25) - floor(0.75) = 3. Without looping only the step that
// arrives at the end counts, and an animation of no length completes once, when its time first
// leaves 0.
void AnimationState::QueueCompletions(const std::shared_ptr<TrackEntry>& entry, float before) {
  const float d = entry->duration();
  const float now = entry->trackTime_;
  if (now <= before) return;
  double count = 0;
  if (d <= 0) {
    count = before <= 0 ? 1 : 0;
  } else if (entry->loop_) {
    count = std::floor(static_cast<double>(now) / d) - std::floor(static_cast<double>(before) / d);
  } else {
    count = before < d && now >= d ? 1 : 0;
  }
  // The limit is applied while the count is still a double, so a huge one is never converted to
  // int.
  const int n = static_cast<int>(std::min<double>(count, kMaxCompletionsPerUpdate));
  for (int i = 0; i < n; ++i) Queue(Kind::Complete, entry);
}

void AnimationState::Update(float seconds) {
  if (seconds < 0) seconds = 0;
  for (auto& slot : tracks_) {
    if (!slot) continue;
    std::shared_ptr<TrackEntry> entry = slot;
    float step = seconds * timeScale * entry->timeScale;
    if (entry->delay_ > 0) {
      entry->delay_ -= step;
      if (entry->delay_ > 0) continue;
      // Only the part of the step beyond the delay is played: a delay of 0.3 and a step of 0.5
      // leave 0.2.
      step = -entry->delay_;
      entry->delay_ = 0;
    }
    const float before = entry->trackTime_;
    entry->trackTime_ += step;
    QueueCompletions(entry, before);
    // Hand over to queued entries whose time has come; the overshoot carries into the next.
    while (entry->next_ && entry->trackTime_ >= entry->next_->delay_) {
      std::shared_ptr<TrackEntry> next = entry->next_;
      // The follower's delay is measured in the track time of the entry before it. If that stands
      // at 2.5 and the delay is 2, the follower begins 0.5 in, times its own time scale.
      const float overshoot = (entry->trackTime_ - next->delay_) * next->timeScale;
      entry->next_.reset();
      Queue(Kind::End, entry);
      // The delay is used up here; if it stayed, the next Update would count it down again and
      // Apply would skip the entry.
      next->delay_ = 0;
      next->trackTime_ = overshoot;
      slot = next;
      Queue(Kind::Start, next);
      QueueCompletions(next, 0);
      entry = next;
    }
  }
  Drain();
}

void AnimationState::Drain() {
  if (draining_) return;
  draining_ = true;
  // Listeners may queue more events (by setting animations); they are delivered in this loop.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Copied and read by index, because a listener that queues an event can make pending_
    // reallocate.
    auto [kind, entry] = pending_[i];
    switch (kind) {
      case Kind::Start:
        entry->start.Invoke(*entry);
        start.Invoke(*entry);
        break;
      case Kind::Complete:
        entry->complete.Invoke(*entry);
        complete.Invoke(*entry);
        break;
      case Kind::End:
        entry->end.Invoke(*entry);
        end.Invoke(*entry);
        break;
    }
  }
  pending_.clear();
  draining_ = false;
}

// Bone indices in the timelines come from the state's data and are used on the skeleton unchecked,
// so both must be built from the same SkeletonData. Slots are not touched, and the world matrices
// stay as they were until UpdateWorldTransform runs.
void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.SetBonesToSetupPose();
  for (const auto& entry : tracks_) {
    if (!entry || entry->delay_ > 0) continue;
    ApplyAnimation(*entry->animation_, skeleton.data(), skeleton, entry->AnimationTime());
  }
}

}  // namespace platform
