#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetReference.h"
#include "platform/core/Matrix2D.h"
#include "platform/core/Vector2.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/ui/Graphic.h"

namespace platform {

class DrawContext;

// Draws a skeleton's slot shapes with the given object-to-world matrix (skeleton units).
// The matrix is taken by value: drawing moves the context's own one.
void DrawSkeleton(DrawContext& context, const Skeleton& skeleton, Matrix2D objectToWorld);

// A skeletal-animation figure inside the user interface (a preview in a menu cell): the same
// skeleton and animation state as SkeletonAnimation, drawn in its RectTransform's rectangle and
// advanced every frame by real time, so it keeps moving while the game is paused.
class SkeletonGraphic : public Graphic {
 public:
  AssetReference skeletonData;
  std::string initialSkinName = "default";
  std::string animationName;
  bool loop = true;
  // Interface units per skeleton unit; 100 by default.
  float unitsPerMeter = 100;
  // Where the skeleton's root stands, relative to the rectangle's centre (interface units).
  Vector2 rootOffset{0, 0};

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v.Field("skeletonData", skeletonData);
    v.Field("initialSkinName", initialSkinName);
    v.Field("animationName", animationName);
    v.Field("loop", loop);
    v.Field("unitsPerMeter", unitsPerMeter);
    v.Field("rootOffset", rootOffset);
  }

  SkeletonGraphic() { raycastTarget = false; }

  void Awake() override;
  void Update() override;
  void DrawGraphic(DrawContext& context) override;

  // Loads `skeletonData` (again with `overwrite`); a missing asset is logged and leaves it
  // invalid.
  void Initialize(bool overwrite);
  bool valid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton() { return skeleton_.get(); }
  AnimationState* state() { return state_.get(); }
  // Plays `name` on a track; nullptr while invalid or for an unknown animation.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  // False when invalid or the skin does not exist.
  bool SetSkin(const std::string& name);
  void SetSlotsToSetupPose();
  // Poses the skeleton from the state's current times.
  void RefreshPose();

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace platform
