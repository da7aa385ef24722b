#include "platform/skeleton/BoneFollower.h"

#include <cmath>
#include <numbers>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(BoneFollower);

void BoneFollower::Follow() {
  SkeletonAnimation* figure = skeletonAnimation.get();
  if (!figure || !figure->skeleton()) return;
  const Skeleton& skeleton = *figure->skeleton();
  const Skeleton::Bone* bone = skeleton.FindBone(boneName);
  if (!bone) return;
  const Transform& root = figure->transform();
  Transform& self = transform();
  if (followPosition) {
    Vector3 world = root.TransformPoint(Vector3(bone->world.tx, bone->world.ty, 0));
    if (!followZPosition) world.z = self.position().z;
    self.setPosition(world);
  }
  const bool flipped = skeleton.scaleX() * skeleton.scaleY() < 0;
  if (followBoneRotation) {
    // The bone's x axis in skeleton space; when mirrored, the object is mirrored by its own
    // scale instead, so it takes the unmirrored angle.
    float degrees = std::atan2(bone->world.b, bone->world.a) * 180.0f / std::numbers::pi_v<float>;
    if (flipped && followSkeletonFlip) degrees -= 180.0f;
    self.setRotation(root.rotation() + degrees);
  }
  if (followSkeletonFlip) {
    Vector3 s = self.localScale();
    const float sign = flipped ? -1.0f : 1.0f;
    s.x = std::fabs(s.x) * sign;
    self.setLocalScale(s);
  }
}

}  // namespace platform
