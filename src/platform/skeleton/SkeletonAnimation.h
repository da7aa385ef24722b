#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetReference.h"
#include "platform/core/Event.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderer.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace platform {

// A skeletal-animation figure on its object: the skeleton built from `skeletonData`, its
// animation state, and the pose update that the frame loop runs after Update (game time, so a
// time scale of 0 freezes it). It draws its slots' attachment shapes in slot order.
class SkeletonAnimation : public Renderer {
 public:
  // Address of the SkeletonData asset.
  AssetReference skeletonData;
  // Skin put on at start ("default").
  std::string initialSkinName = "default";
  // Animation set on track 0 at start ("" for none), and whether it loops.
  std::string animationName;
  bool loop = true;
  // Multiplier of the animation time; 1 by default.
  float timeScale = 1;
  // Starts mirrored horizontally.
  bool initialFlipX = false;

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v.Field("skeletonData", skeletonData);
    v.Field("initialSkinName", initialSkinName);
    v.Field("animationName", animationName);
    v.Field("loop", loop);
    v.Field("timeScale", timeScale);
    v.Field("initialFlipX", initialFlipX);
  }

  void Awake() override;
  void Draw(DrawContext& context) override;

  // Loads `skeletonData` and builds the skeleton and state again (`overwrite`: even when they
  // exist). A missing or bad asset is logged and leaves the figure invalid.
  void Initialize(bool overwrite);
  // Uses data given directly (tools and tests) instead of the asset.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  bool valid() const { return skeleton_ != nullptr; }

  // nullptr while invalid.
  Skeleton* skeleton() { return skeleton_.get(); }
  AnimationState* state() { return state_.get(); }
  // Shorthands of the game's common calls; nullptr while invalid or for an unknown animation.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop,
                                           float delay);
  // False when invalid or the skin does not exist.
  bool SetSkin(const std::string& name);
  void SetSlotsToSetupPose();
  // Poses the skeleton from the state's current times without advancing them.
  void RefreshPose();

  // Advances by `seconds` and poses (the frame loop calls this with the frame's game time).
  void UpdateAnimation(float seconds);
  // A bone's position in world space; false when the bone does not exist.
  bool BoneWorldPosition(const std::string& bone, Vector2& out) const;

  // After each pose update.
  Event<SkeletonAnimation&> updateComplete;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace platform
