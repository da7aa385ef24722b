#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class SkeletonAnimation;

// Keeps its object on a bone of a skeleton after every pose update (a hand slot follows the
// hand bone, so whatever it holds moves with the swing).
class BoneFollower : public Component {
 public:
  Ref<SkeletonAnimation> skeletonAnimation;
  std::string boneName;
  bool followPosition = true;
  // Takes the bone's world rotation.
  bool followBoneRotation = true;
  // Mirrors the object (negative x scale) while the skeleton is mirrored.
  bool followSkeletonFlip = true;
  // Keeps the object's own z.
  bool followZPosition = false;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("skeletonAnimation", skeletonAnimation);
    v.Field("boneName", boneName);
    v.Field("followPosition", followPosition);
    v.Field("followBoneRotation", followBoneRotation);
    v.Field("followSkeletonFlip", followSkeletonFlip);
    v.Field("followZPosition", followZPosition);
  }

  // Moves the object onto the bone now (the frame loop calls this after skeletons update).
  void Follow();
};

}  // namespace platform
