/*
 * Poses a skeleton from an animation state and draws its slots as flat shapes inside an interface
 * rectangle. Initialize builds the skeleton and its state together from one loaded asset, and they
 * are dropped together, so checking the skeleton alone is enough elsewhere. Each Update advances
 * the state and refreshes the pose; DrawGraphic only reads the bone matrices that this left
 * behind.
 */
#include "platform/skeleton/SkeletonGraphic.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Matrix2D.h"
#include "platform/core/Time.h"
#include "platform/render/DrawContext.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(SkeletonGraphic);

void DrawSkeleton(DrawContext& context, const Skeleton& skeleton, Matrix2D objectToWorld) {
  const auto& bones = skeleton.bones();
  const auto& slots = skeleton.data().slots;
  for (size_t i = 0; i < slots.size(); ++i) {
    // Slot order is drawing order, so later slots cover earlier ones.
    const Attachment* a = skeleton.GetAttachment(static_cast<int>(i));
    if (!a) continue;
    const Color tint = skeleton.slots()[i].color;
    const Color color{tint.r * a->color.r, tint.g * a->color.g, tint.b * a->color.b,
                      tint.a * a->color.a};
    if (color.a <= 0) continue;
    const Matrix2D boneToWorld = objectToWorld * bones[slots[i].bone].world;
    switch (a->shape) {
      case Attachment::Shape::Box: {
        context.SetTransform(boneToWorld * Matrix2D::TRS(a->offset, a->rotation, {1, 1}));
        const Vector2 half = a->size * 0.5f;
        context.FillRect(-half, half, color);
        break;
      }
      // A circle looks the same at any rotation, so its offset goes in as the centre and needs no
      // matrix of its own.
      case Attachment::Shape::Circle:
        context.SetTransform(boneToWorld);
        context.FillCircle(a->offset, a->radius, color);
        break;
      case Attachment::Shape::Polygon: {
        context.SetTransform(boneToWorld * Matrix2D::TRS(a->offset, 0, {1, 1}));
        context.FillPolygon(a->points, color);
        break;
      }
    }
  }
  context.SetTransform(objectToWorld);
}

void SkeletonGraphic::Awake() { Initialize(false); }

void SkeletonGraphic::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  // With no asset set, even an overwrite keeps the figure already loaded.
  if (skeletonData.empty()) return;
  std::shared_ptr<const SkeletonData> data;
  try {
    data = AssetStore::Instance().Load<SkeletonData>(skeletonData.address());
  } catch (const std::exception& e) {
    Debug::LogError("SkeletonGraphic on '" + gameObject().path() + "': " + e.what());
    // A failed reload also drops the earlier figure, so valid() turns false.
    skeleton_.reset();
    state_.reset();
    return;
  }
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  // "default" is not looked up, so data without such a skin gives no warning.
  if (!initialSkinName.empty() && initialSkinName != "default" &&
      !skeleton_->SetSkin(initialSkinName))
    Debug::LogWarning("SkeletonGraphic: no skin '" + initialSkinName + "'");
  skeleton_->SetSlotsToSetupPose();
  if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
  // Poses at once, so a draw before the first Update already has bone matrices.
  RefreshPose();
}

std::shared_ptr<TrackEntry> SkeletonGraphic::SetAnimation(int track, const std::string& name,
                                                          bool loopAnimation) {
  return state_ ? state_->SetAnimation(track, name, loopAnimation) : nullptr;
}

bool SkeletonGraphic::SetSkin(const std::string& name) {
  return skeleton_ && skeleton_->SetSkin(name);
}

void SkeletonGraphic::SetSlotsToSetupPose() {
  if (skeleton_) skeleton_->SetSlotsToSetupPose();
}

void SkeletonGraphic::RefreshPose() {
  if (!skeleton_) return;
  // Apply comes first: the world matrices are computed from the pose it sets.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Update() {
  if (!skeleton_) return;
  state_->Update(Time::unscaledDeltaTime());
  RefreshPose();
}

void SkeletonGraphic::DrawGraphic(DrawContext& context) {
  if (!skeleton_) return;
  const Matrix2D base = context.localToWorld();
  // The offset is outside the scaling: at 100 units per metre, a point at x 0.5 lands 50 units
  // right of centre plus rootOffset.
  const Matrix2D objectToWorld =
      base * Matrix2D::TRS(rect().center() + rootOffset, 0, {unitsPerMeter, unitsPerMeter});
  DrawSkeleton(context, *skeleton_, objectToWorld);
  // DrawSkeleton leaves the skeleton's matrix set, so the interface's own is put back.
  context.SetTransform(base);
}

}  // namespace platform
