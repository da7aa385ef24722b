#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class SkeletonAnimation;

// What a timeline's skeleton flip track binds to: the facing of one skeleton (its own object's
// when `skeletonAnimation` is not set).
class SkeletonFlipHandle : public Component {
 public:
  Ref<SkeletonAnimation> skeletonAnimation;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("skeletonAnimation", skeletonAnimation);
  }

  // The skeleton it turns, nullptr if none.
  SkeletonAnimation* target() const;
  // Faces left (negative horizontal scale) or right, keeping the scale's size.
  void SetFlipX(bool flipped);
  bool flipX() const;
};

}  // namespace platform
