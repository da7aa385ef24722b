#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/timeline/Marker.h"
#include "platform/timeline/TrackAsset.h"

namespace platform {

// A timeline read from JSON:
//   { "duration": seconds (default: the end of the last clip or marker),
//     "markers": [ marker, … ]            (notify the director's own object),
//     "tracks": [ { "name", "type": "Animation" | "SkeletonAnimationState" | "SkeletonFlip" |
//                   "Marker" | "Playable", "muted",
//                   "clips": [ { "start", "duration", "name", "asset": { "type", fields… } } ],
//                   "markers": [ { "type": registered marker name, "time", fields… } ] } ] }
// A clip without "asset" (or an asset without "type") gets its track kind's clip type:
// AnimationPlayableAsset, SkeletonAnimationStateClip, SkeletonFlipClip, EmptyPlayableAsset.
class TimelineAsset {
 public:
  std::vector<std::shared_ptr<TrackAsset>> tracks;
  std::vector<std::shared_ptr<Marker>> markers;

  // Seconds.
  double duration() const { return duration_; }
  const std::vector<std::shared_ptr<TrackAsset>>& GetOutputTracks() const { return tracks; }
  // The first track with exactly this name, nullptr if none.
  TrackAsset* FindTrack(std::string_view name) const;

  // Throws LoadError naming the file and JSON path.
  static std::shared_ptr<TimelineAsset> FromJson(const nlohmann::json& j, const std::string& file);
  // The asset store's shared copy of an address. It is the one every director gets, so a clip
  // asset replaced in it stays replaced for later runs. Throws LoadError.
  static std::shared_ptr<TimelineAsset> Load(std::string_view address);

 private:
  double duration_ = 0;
};

}  // namespace platform
