#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/timeline/Marker.h"
#include "platform/timeline/TimelineClip.h"

namespace platform {

class Object;

// The kinds of output track, which decide what a track binds to:
// Animation → a game object (its local position, rotation and scale follow the clips' keys);
// SkeletonAnimationState → a SkeletonAnimation (a clip sets its animation on track 0);
// SkeletonFlip → a SkeletonFlipHandle or SkeletonAnimation (a clip turns its facing);
// Marker → a game object (only markers); Playable → anything (game clip types).
enum class TrackType { Animation, SkeletonAnimationState, SkeletonFlip, Marker, Playable };

// One output track of a timeline: a name the game binds by, clips in time order, markers.
class TrackAsset {
 public:
  std::string name;
  TrackType type = TrackType::Playable;
  // A muted track plays nothing and sends no markers.
  bool muted = false;
  std::vector<TimelineClip> clips;
  std::vector<std::shared_ptr<Marker>> markers;

  const std::vector<TimelineClip>& GetClips() const { return clips; }
  std::vector<TimelineClip>& GetClips() { return clips; }
  const std::vector<std::shared_ptr<Marker>>& GetMarkers() const { return markers; }

  // The end of the last clip or marker, in seconds.
  double end() const;
  // The clip the playhead is in at `time` (start inclusive, end exclusive), or -1.
  int ClipAt(double time) const;
  // The last clip that ended at or before `time`, or -1.
  int LastClipEndedBy(double time) const;
  // Animation tracks keep the last clip's end pose after it ends.
  bool holdsAfterClips() const { return type == TrackType::Animation; }
  // What a bound object becomes for this track's clips (a game object is turned into the
  // component this kind of track drives); nullptr when it does not fit.
  Object* ResolveBinding(Object* bound) const;
};

}  // namespace platform
