#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

// A named pointer to one animation of a skeleton, loadable by address:
//   { "name": "basic_idle_event_01", "skeletonData": "address", "animationName": "basic/…" }
// Without "name" the asset is named after its file (without the extension).
class AnimationReferenceAsset {
 public:
  // The asset's own name (what timelines and motion pools compare).
  std::string name;
  // Address of the skeleton data the animation belongs to ("" when not stated).
  std::string skeletonData;
  // The animation's name in that skeleton.
  std::string animationName;

  // Throws LoadError on bad data.
  static std::shared_ptr<AnimationReferenceAsset> FromJson(const nlohmann::json& j,
                                                           const std::string& file);
};

}  // namespace platform
