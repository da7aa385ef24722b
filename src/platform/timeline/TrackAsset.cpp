/*
 * Answers timing and binding questions for one timeline track: where it ends, which clip covers or
 * last preceded a time, and which object its clips drive.
 */
#include "platform/timeline/TrackAsset.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonFlipHandle.h"

namespace platform {

double TrackAsset::end() const {
  double e = 0;
  for (auto& c : clips) e = std::max(e, c.end());
  for (auto& m : markers) e = std::max(e, m->time);
  return e;
}

int TrackAsset::ClipAt(double time) const {
  int found = -1;
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].start <= time && time < clips[i].end()) found = static_cast<int>(i);
  return found;
}

// List order need not be end order, so ends are compared: spans 0 to 4 and 1 to 3 give index 0 at
// time 5.
int TrackAsset::LastClipEndedBy(double time) const {
  int found = -1;
  double latest = -1;
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].end() <= time && clips[i].end() >= latest) {
      latest = clips[i].end();
      found = static_cast<int>(i);
    }
  return found;
}

Object* TrackAsset::ResolveBinding(Object* bound) const {
  if (!bound) return nullptr;
  GameObject* go = dynamic_cast<GameObject*>(bound);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(bound)) go = &c->gameObject();
  switch (type) {
    case TrackType::Animation:
    case TrackType::Marker:
      return go;
    case TrackType::SkeletonAnimationState:
      if (auto* s = dynamic_cast<SkeletonAnimation*>(bound)) return s;
      return go ? go->GetComponent<SkeletonAnimation>() : nullptr;
    // A directly bound component that fits is kept; only otherwise is its game object searched,
    // handle first.
    case TrackType::SkeletonFlip:
      if (auto* h = dynamic_cast<SkeletonFlipHandle*>(bound)) return h;
      if (auto* s = dynamic_cast<SkeletonAnimation*>(bound)) return s;
      if (!go) return nullptr;
      if (auto* h = go->GetComponent<SkeletonFlipHandle>()) return h;
      return go->GetComponent<SkeletonAnimation>();
    case TrackType::Playable:
      return bound;
  }
  return nullptr;
}

}  // namespace platform
