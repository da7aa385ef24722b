/*
 * Plays a timeline asset: moves a playhead, starts, runs and ends the clips under it, and notifies
 * receivers of the markers it passes. Playing builds a graph with one entry per track, holding the
 * resolved target and the active clip; each tick then collects markers, evaluates clips and only
 * afterwards delivers the notices. The graph points into the asset, so it is torn down before the
 * asset is replaced. A generation counter tells a tick that callbacks stopped or replaced the
 * timeline meanwhile.
 */
#include "platform/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/timeline/INotificationReceiver.h"

PLATFORM_ENUM_NAMES(platform::DirectorWrapMode, "Hold", "Loop", "None");

namespace platform {

PLATFORM_REGISTER_COMPONENT(PlayableDirector);

namespace {
// A frame step longer than this many whole loops sends each loop's markers at most this often.
constexpr int kMaxLoopsPerTick = 4;
}  // namespace

// An asset that is already set wins over the authored one. A failed load is only logged: `asset_`
// stays null, so nothing is bound or played.
void PlayableDirector::Awake() {
  if (!asset_ && !playableAsset.empty()) {
    try {
      asset_ = TimelineAsset::Load(playableAsset.address());
    } catch (const std::exception& e) {
      Debug::LogError("PlayableDirector on '" + gameObject().path() + "': " + e.what());
    }
  }
  if (asset_) {
    for (auto& b : bindings) {
      TrackAsset* track = asset_->FindTrack(b.track);
      if (!track) {
        Debug::LogWarning("PlayableDirector on '" + gameObject().path() + "': no track '" +
                          b.track + "' to bind");
        continue;
      }
      SetGenericBinding(track, b.object.get());
    }
  }
  if (playOnAwake && asset_) Play();
}

// The graph goes first because its entries point to tracks of the old asset, whose active clips
// still need their OnClipEnd.
void PlayableDirector::SetAsset(std::shared_ptr<TimelineAsset> asset) {
  if (asset == asset_) return;
  TearDownGraph();
  asset_ = std::move(asset);
  state_ = PlayState::Stopped;
  time_ = initialTime;
  ++generation_;
}

// A paused director with its graph intact carries on from `time_`; otherwise playback starts at
// `initialTime`, dropping a time set while stopped. Nothing is evaluated here: `startPending_`
// leaves that to the next Tick.
void PlayableDirector::Play() {
  if (!asset_ || state_ == PlayState::Playing) return;
  if (state_ == PlayState::Stopped || !graphBuilt_) {
    time_ = initialTime;
    rootSpeed_ = 1;
    BuildGraph(false);
    startPending_ = true;
  }
  state_ = PlayState::Playing;
  played.Invoke(*this);
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  SetAsset(std::move(asset));
  Play();
}

// The graph stays built, so active clips get no OnClipEnd and go on where they were.
void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  paused.Invoke(*this);
}

void PlayableDirector::Resume() {
  if (state_ != PlayState::Paused) return;
  state_ = PlayState::Playing;
  played.Invoke(*this);
}

// State and time are settled before the event, so a listener may call Play again from it.
void PlayableDirector::Stop() {
  if (state_ == PlayState::Stopped) return;
  TearDownGraph();
  state_ = PlayState::Stopped;
  time_ = initialTime;
  ++generation_;
  stopped.Invoke(*this);
}

// There is no upper limit here; Tick brings a time past the end back to the duration, or wraps it
// when looping.
void PlayableDirector::setTime(double seconds) {
  if (seconds < 0) seconds = 0;
  // Setting the time it already has (as after a rebuild) is no jump and sends nothing.
  if (seconds == time_) return;
  time_ = seconds;
  // The playhead jumped: the next evaluation starts from here, sending what lies at it.
  startPending_ = true;
}

// A running graph keeps the targets it resolved when built, so a new binding takes effect at the
// next RebuildGraph or start.
void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* object) {
  if (!track) return;
  if (object)
    bindings_[track] = Ref<Object>(object);
  else
    bindings_.erase(track);
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
  auto it = bindings_.find(track);
  return it == bindings_.end() ? nullptr : it->second.get();
}

// With `keepClips`, a track whose target is unchanged takes over its active clip, so the clip is
// not started a second time. Without it the old entries are dropped with no OnClipEnd.
void PlayableDirector::BuildGraph(bool keepClips) {
  std::vector<TrackRuntime> old = std::move(graph_);
  graph_.clear();
  if (!asset_) {
    graphBuilt_ = false;
    return;
  }
  for (auto& track : asset_->tracks) {
    TrackRuntime rt;
    rt.track = track.get();
    Object* target = track->ResolveBinding(GetGenericBinding(track.get()));
    rt.target = Ref<Object>(target);
    // Remembered apart from the handle, to tell a track that never had a target from one whose
    // target was destroyed later.
    rt.bound = target != nullptr;
    if (keepClips)
      for (auto& o : old)
        if (o.track == rt.track && o.target == rt.target) rt.activeClip = o.activeClip;
    graph_.push_back(std::move(rt));
  }
  // Clips of tracks that lost or changed their binding end on their old target.
  if (keepClips)
    for (auto& o : old) {
      if (o.activeClip < 0) continue;
      const bool kept = std::any_of(graph_.begin(), graph_.end(), [&](const TrackRuntime& n) {
        return n.track == o.track && n.activeClip == o.activeClip;
      });
      if (!kept) o.track->clips[o.activeClip].asset->OnClipEnd(o.target.get());
    }
  graphBuilt_ = true;
}

// Resetting to -1 makes the next EvaluateAt start a clip again even if it is the same one, which
// looping needs.
void PlayableDirector::EndActiveClips() {
  for (auto& rt : graph_) {
    if (rt.activeClip >= 0 && rt.activeClip < static_cast<int>(rt.track->clips.size()))
      rt.track->clips[rt.activeClip].asset->OnClipEnd(rt.target.get());
    rt.activeClip = -1;
  }
}

void PlayableDirector::TearDownGraph() {
  if (!graphBuilt_) return;
  EndActiveClips();
  graph_.clear();
  graphBuilt_ = false;
}

void PlayableDirector::RebuildGraph() {
  if (!asset_ || !graphBuilt_) return;
  const double keep = time_;
  BuildGraph(true);
  time_ = keep;
}

// Applies the clips at the current time without moving the playhead or sending markers, also while
// paused.
void PlayableDirector::Evaluate() {
  if (graphBuilt_) EvaluateAt(time_);
}

// A change of clip ends the old one before starting the new one, and the new one is processed in
// the same call. Clips get their own time: a clip starting at 2 s sees 0.5 at 2.5 s. A jump within
// one clip does not restart it.
void PlayableDirector::EvaluateAt(double time) {
  for (auto& rt : graph_) {
    const TrackAsset& track = *rt.track;
    if (track.muted || !rt.bound) continue;
    Object* target = rt.target.get();
    if (!target) continue;  // the bound object was destroyed
    const int clip = track.ClipAt(time);
    if (clip != rt.activeClip) {
      if (rt.activeClip >= 0 && rt.activeClip < static_cast<int>(track.clips.size()))
        track.clips[rt.activeClip].asset->OnClipEnd(target);
      rt.activeClip = clip;
      if (clip >= 0) track.clips[clip].asset->OnClipStart(target, time - track.clips[clip].start);
    }
    if (clip >= 0) {
      track.clips[clip].asset->ProcessFrame(target, time - track.clips[clip].start);
    } else if (track.holdsAfterClips()) {
      // In a gap or after the last clip, the clip that ended latest is processed at its full
      // duration, so its end pose holds.
      const int last = track.LastClipEndedBy(time);
      if (last >= 0) track.clips[last].asset->ProcessFrame(target, track.clips[last].duration);
    }
  }
}

// Appends the markers in (from, to], or [from, to] with `includeFrom`. Leaving out `from` keeps
// neighbouring steps from sending a marker twice: one at 0.5 s belongs to the step that ends
// there, not to the next.
void PlayableDirector::CollectMarkers(double from, double to, bool includeFrom,
                                      std::vector<Notice>& out) {
  struct Hit {
    double time;
    size_t order;
    Notice notice;
  };
  std::vector<Hit> hits;
  auto passed = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  for (auto& m : asset_->markers)
    if (passed(m->time))
      hits.push_back({m->time, hits.size(), {Ref<GameObject>(&gameObject()), m}});
  for (auto& rt : graph_) {
    if (rt.track->muted) continue;
    // A bound component stands for its GameObject. An unbound marker track notifies the director's
    // own object, but a track whose target was destroyed notifies nobody.
    GameObject* receiver = nullptr;
    if (Object* target = rt.target.get()) {
      receiver = dynamic_cast<GameObject*>(target);
      if (!receiver)
        if (auto* c = dynamic_cast<Component*>(target)) receiver = &c->gameObject();
    } else if (!rt.bound && rt.track->type == TrackType::Marker) {
      receiver = &gameObject();
    }
    if (!receiver) continue;
    for (auto& m : rt.track->markers)
      if (passed(m->time)) hits.push_back({m->time, hits.size(), {Ref<GameObject>(receiver), m}});
  }
  // Merges the tracks into one time order; at equal times the timeline's own markers come first,
  // then the tracks in graph order.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.time < b.time || (a.time == b.time && a.order < b.order);
  });
  for (auto& h : hits) out.push_back(std::move(h.notice));
}

void PlayableDirector::Deliver(const std::vector<Notice>& notices) {
  for (const Notice& n : notices) {
    GameObject* receiver = n.receiver.get();
    if (!receiver || !receiver->activeInHierarchy()) continue;
    // Handles, since a receiver may remove components of the object it is told about.
    std::vector<Ref<Component>> components;
    for (auto& c : receiver->components())
      if (dynamic_cast<INotificationReceiver*>(c.get())) components.emplace_back(c.get());
    for (auto& ref : components) {
      // Looked up again right before the call, as an earlier receiver may have removed or disabled
      // this one.
      Component* c = ref.get();
      if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
      dynamic_cast<INotificationReceiver*>(c)->OnNotify(*this, *n.marker);
    }
  }
}

void PlayableDirector::Tick(double seconds) {
  if (state_ != PlayState::Playing || !graphBuilt_ || !asset_) return;
  std::vector<Notice> notices;
  const double dur = duration();
  bool reachedEnd = false;
  if (startPending_) {
    // First evaluation after a start or a jump: the playhead stands on `time_`.
    startPending_ = false;
    if (time_ > dur && extrapolationMode != DirectorWrapMode::Loop) time_ = dur;
    // An empty range that includes its start picks up just the markers at `time_`, such as one at
    // 0 s when playing from 0.
    CollectMarkers(time_, time_, true, notices);
    EvaluateAt(time_);
    reachedEnd = extrapolationMode == DirectorWrapMode::None && time_ >= dur;
  } else {
    const double from = time_;
    // The playhead moves on a grid of microseconds: steps of 0.02 s (a float, a shade short of
    // it) would otherwise drift just short of authored times such as 0.5 s and reach them a
    // step late.
    double to = std::round((from + std::max(0.0, seconds) * rootSpeed_) * 1e6) / 1e6;
    switch (extrapolationMode) {
      case DirectorWrapMode::Hold:
        // Once the end is reached, `from` equals `to` and the range is empty, so markers at the
        // end are not sent again while the director keeps holding.
        to = std::min(to, dur);
        CollectMarkers(from, to, false, notices);
        break;
      case DirectorWrapMode::None:
        if (to >= dur) {
          to = dur;
          reachedEnd = true;
        }
        CollectMarkers(from, to, false, notices);
        break;
      case DirectorWrapMode::Loop:
        // A timeline without length stays at 0, as the divisions below need a positive duration.
        if (dur <= 0) {
          to = 0;
        } else if (to < dur) {
          CollectMarkers(from, to, false, notices);
        } else {
          // With a duration of 2, a step from 1.5 to 6.5 sends (1.5, 2], leaves 4.5, sends two
          // whole loops and ends at 0.5, where the last call sends [0, 0.5]. Landing exactly on
          // the end wraps to 0 and sends the markers there.
          CollectMarkers(from, dur, false, notices);
          to -= dur;
          const double wholeLoops = std::floor(to / dur);
          for (int loops = 0; loops < std::min<double>(wholeLoops, kMaxLoopsPerTick); ++loops)
            CollectMarkers(0, dur, true, notices);
          to = std::fmod(to, dur);
          // Clips start again with the new loop.
          EvaluateAt(dur);
          EndActiveClips();
          CollectMarkers(0, to, true, notices);
        }
        break;
    }
    time_ = to;
    EvaluateAt(time_);
  }
  // Taken before delivery: a receiver that stops and replays leaves the state at Playing, so the
  // state alone would not show it.
  const unsigned generation = generation_;
  Deliver(notices);
  // A receiver may have stopped, replaced or restarted the timeline; then this end is not ours.
  if (reachedEnd && generation == generation_ && state_ == PlayState::Playing) {
    // Unlike Stop, this leaves `time_` at the end instead of going back to `initialTime`.
    TearDownGraph();
    state_ = PlayState::Stopped;
    ++generation_;
    stopped.Invoke(*this);
  }
}

void PlayableDirector::PauseAll() {
  if (Engine* e = Engine::Current())
    for (auto* d : e->scene().FindObjectsOfType<PlayableDirector>(true)) d->Pause();
}

// Resumes the paused directors it finds, including those paused one by one before PauseAll;
// stopped ones stay stopped.
void PlayableDirector::ResumeAll() {
  if (Engine* e = Engine::Current())
    for (auto* d : e->scene().FindObjectsOfType<PlayableDirector>(true)) d->Resume();
}

}  // namespace platform
