#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/timeline/TimelineAsset.h"

namespace platform {

class GameObject;
class Scene;

// What happens when playback reaches the end of the timeline.
enum class DirectorWrapMode {
  Hold,  // stays on the last frame, still playing
  Loop,  // starts again from 0
  None,  // plays the last frame, stops and raises `stopped`
};

// An authored binding: the track of that name drives that object.
struct TimelineBinding {
  std::string track;
  Ref<GameObject> object;
  template <class V>
  void Reflect(V& v) {
    v.Field("track", track);
    v.Field("object", object);
  }
};

// Plays a timeline asset on the scene: bindings per track, the playable graph built from the
// asset and the bindings when it starts (rebuilt on request so changed bindings take effect),
// the root speed, wrap modes and the marker notifications to receivers on the bound objects.
// The frame loop advances it by game time in the animation stage.
class PlayableDirector : public Component {
 public:
  enum class PlayState { Stopped, Paused, Playing };

  // Authored: the timeline to play.
  AssetReference playableAsset;
  // Plays `playableAsset` when the object first wakes.
  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
  // Seconds: where playback starts from a stop.
  double initialTime = 0;
  std::vector<TimelineBinding> bindings;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("playableAsset", playableAsset);
    v.Field("playOnAwake", playOnAwake);
    v.Field("wrapMode", extrapolationMode);
    v.Field("initialTime", initialTime);
    v.Field("bindings", bindings);
  }

  void Awake() override;

  // The timeline; nullptr when none is set.
  const std::shared_ptr<TimelineAsset>& asset() const { return asset_; }
  // Sets the timeline (stopping the current one's graph without a `stopped` notification).
  void SetAsset(std::shared_ptr<TimelineAsset> asset);

  // Starts from `initialTime` when stopped, continues when paused; nothing while playing.
  void Play();
  // Sets the timeline (as SetAsset when it differs) and plays it.
  void Play(std::shared_ptr<TimelineAsset> asset);
  // Holds the playhead where it is.
  void Pause();
  // Continues a paused timeline (a stopped one stays stopped).
  void Resume();
  // Tears the graph down, returns to `initialTime` and raises `stopped` (when not already
  // stopped).
  void Stop();
  PlayState state() const { return state_; }
  bool isPlaying() const { return state_ == PlayState::Playing; }

  // Seconds. Setting it moves the playhead without sending the markers in between.
  double time() const { return time_; }
  void setTime(double seconds);
  // Seconds; 0 without a timeline.
  double duration() const { return asset_ ? asset_->duration() : 0.0; }
  DirectorWrapMode wrapMode() const { return extrapolationMode; }
  void setWrapMode(DirectorWrapMode mode) { extrapolationMode = mode; }

  // Speed of the graph's root: 1 for every new graph, kept by RebuildGraph. Negative values
  // are taken as 0.
  double rootSpeed() const { return rootSpeed_; }
  void SetRootSpeed(double speed) { rootSpeed_ = speed < 0 ? 0 : speed; }

  // Bindings, by track (what the track drives; taken up when the graph is built).
  void SetGenericBinding(const TrackAsset* track, Object* object);
  void ClearGenericBinding(const TrackAsset* track) { SetGenericBinding(track, nullptr); }
  // nullptr when unbound or the bound object is gone.
  Object* GetGenericBinding(const TrackAsset* track) const;
  template <class T>
  T* GetGenericBinding(const TrackAsset* track) const {
    return dynamic_cast<T*>(GetGenericBinding(track));
  }
  // Rebuilds the graph from the current bindings, keeping the time, speed and state; markers
  // at or before the current time are not sent again. Clips already running on tracks whose
  // binding did not change keep running.
  void RebuildGraph();
  bool hasGraph() const { return graphBuilt_; }

  // Poses every bound object for the current time (no markers).
  void Evaluate();
  // Advances by `seconds` of game time (the frame loop calls this).
  void Tick(double seconds);

  // Playback stopped: the end was reached with wrap mode None, or Stop was called.
  Event<PlayableDirector&> stopped;
  Event<PlayableDirector&> played;
  Event<PlayableDirector&> paused;

  // Pauses every playing director of the current scene (a pause menu), and resumes every
  // paused one.
  static void PauseAll();
  static void ResumeAll();

 private:
  struct TrackRuntime {
    TrackAsset* track = nullptr;
    Ref<Object> target;  // the resolved binding
    bool bound = false;  // a target was resolved (so a vanished one is not driven)
    int activeClip = -1;
  };
  struct Notice {
    Ref<GameObject> receiver;
    std::shared_ptr<Marker> marker;
  };

  void BuildGraph(bool keepClips);
  void TearDownGraph();
  void EvaluateAt(double time);
  void CollectMarkers(double from, double to, bool includeFrom, std::vector<Notice>& out);
  void Deliver(const std::vector<Notice>& notices);
  void EndActiveClips();

  std::shared_ptr<TimelineAsset> asset_;
  std::map<const TrackAsset*, Ref<Object>> bindings_;
  std::vector<TrackRuntime> graph_;
  bool graphBuilt_ = false;
  PlayState state_ = PlayState::Stopped;
  double time_ = 0;
  double rootSpeed_ = 1;
  bool startPending_ = false;  // the first evaluation after a start includes the start time
  unsigned generation_ = 0;    // changes whenever the graph is replaced or stopped
};

}  // namespace platform
