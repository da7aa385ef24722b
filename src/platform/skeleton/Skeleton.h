#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Matrix2D.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform {

// The posable instance of a SkeletonData: bone poses with their skeleton-space matrices, the
// attachment and colour of each slot, the skin, and the skeleton's own scale (a negative
// horizontal scale mirrors it: its facing).
class Skeleton {
 public:
  struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Matrix2D world;  // bone space → skeleton space, including the skeleton's scale
  };
  struct Slot {
    std::string attachment;  // "" draws nothing
    Color color = Color::White();
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  // A bone by name, nullptr if none.
  Bone* FindBone(std::string_view name);
  const Bone* FindBone(std::string_view name) const;

  float scaleX() const { return scaleX_; }
  void setScaleX(float s) { scaleX_ = s; }
  float scaleY() const { return scaleY_; }
  void setScaleY(float s) { scaleY_ = s; }

  // Switches the skin by name; false (and no change) when the data has no such skin.
  bool SetSkin(std::string_view name);
  const Skin* skin() const { return skin_; }
  // The attachment a slot shows: from the skin, else from the default skin; nullptr for none.
  const Attachment* GetAttachment(int slot) const;

  void SetBonesToSetupPose();
  // Attachments and colours back to the set-up values.
  void SetSlotsToSetupPose();
  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }
  // Recomputes every bone's skeleton-space matrix from the local poses.
  void UpdateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace platform
