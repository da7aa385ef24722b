#pragma once

#include <memory>
#include <string>

#include "platform/timeline/PlayableAsset.h"

namespace platform {

// A span of a track that plays one clip asset. The asset is shared with the timeline asset, so
// replacing it (or a field of it) changes the timeline for every later run.
struct TimelineClip {
  double start = 0;     // seconds from the timeline's start
  double duration = 0;  // seconds
  std::string displayName;
  std::shared_ptr<PlayableAsset> asset;

  double end() const { return start + duration; }
  template <class T>
  T* asset_as() const {
    return dynamic_cast<T*>(asset.get());
  }
};

}  // namespace platform
