/*
 * Ties a skeleton and its animation state to a game object. Initialize loads the data and
 * SetSkeletonData builds both parts from it; UpdateAnimation then advances the state, refreshes
 * the pose and tells the listeners, and Draw shows the latest pose. The two parts are set and
 * cleared together, which is why testing the skeleton is enough before using the state.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  // With no address an existing figure stays as it is, even when overwriting was asked for.
  if (skeletonData.empty()) return;
  std::shared_ptr<const SkeletonData> data;
  try {
    data = AssetStore::Instance().Load<SkeletonData>(skeletonData.address());
  } catch (const std::exception& e) {
    Debug::LogError("SkeletonAnimation on '" + gameObject().path() + "': " + e.what());
    skeleton_.reset();
    state_.reset();
    return;
  }
  SetSkeletonData(std::move(data));
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  skeleton_ = std::make_unique<Skeleton>(data);
  // A new state has no listeners: those of the old one must subscribe again, and the start of the
  // first animation below goes unheard.
  state_ = std::make_unique<AnimationState>(data);
  // The Skeleton constructor has already chosen the default skin, so that name needs no lookup,
  // and an unknown name leaves the default in place.
  if (!initialSkinName.empty() && initialSkinName != "default" &&
      !skeleton_->SetSkin(initialSkinName))
    Debug::LogWarning("SkeletonAnimation: no skin '" + initialSkinName + "'");
  skeleton_->SetSlotsToSetupPose();
  // The skeleton is new and its scale is 1, so this gives -1 on each build and does not flip back
  // and forth.
  if (initialFlipX) skeleton_->setScaleX(-skeleton_->scaleX());
  if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
  // Posed at once, so that a Draw before the first update shows the animation's start.
  RefreshPose();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name,
                                                            bool loop) {
  return state_ ? state_->SetAnimation(track, name, loop) : nullptr;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name,
                                                            bool loop, float delay) {
  return state_ ? state_->AddAnimation(track, name, loop, delay) : nullptr;
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
  return skeleton_ && skeleton_->SetSkin(name);
}

void SkeletonAnimation::SetSlotsToSetupPose() {
  if (skeleton_) skeleton_->SetSlotsToSetupPose();
}

void SkeletonAnimation::RefreshPose() {
  if (!skeleton_) return;
  state_->Apply(*skeleton_);
  // Must follow Apply, because the matrices are computed from the local values it writes.
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::UpdateAnimation(float seconds) {
  if (!skeleton_) return;
  state_->Update(seconds * timeScale);
  // A listener may have replaced the data through Initialize; check again.
  if (!skeleton_) return;
  RefreshPose();
  updateComplete.Invoke(*this);
}

void SkeletonAnimation::Draw(DrawContext& context) {
  if (!skeleton_) return;
  DrawSkeleton(context, *skeleton_, context.localToWorld());
}

bool SkeletonAnimation::BoneWorldPosition(const std::string& bone, Vector2& out) const {
  if (!skeleton_) return false;
  const Skeleton::Bone* b = skeleton_->FindBone(bone);
  if (!b) return false;
  // The matrix's translation is the bone's origin in skeleton space, as of the last pose refresh;
  // the object's transform carries it into the world.
  const Vector3 p = transform().TransformPoint(Vector3(b->world.tx, b->world.ty, 0));
  out = {p.x, p.y};
  return true;
}

}  // namespace platform
