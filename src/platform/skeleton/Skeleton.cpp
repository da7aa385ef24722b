/*
 * Keeps the changeable pose of one shared SkeletonData. The bone and slot arrays run parallel to
 * those of the data, so one index serves both. Callers change local bone values and then call
 * UpdateWorldTransform; until then the matrices show the former pose.
 */
#include "platform/skeleton/Skeleton.h"

namespace platform {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  skin_ = data_->defaultSkin();
  SetToSetupPose();
  UpdateWorldTransform();
}

Skeleton::Bone* Skeleton::FindBone(std::string_view name) {
  const int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

const Skeleton::Bone* Skeleton::FindBone(std::string_view name) const {
  const int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[i];
}

// The skin is a pointer into the data that data_ keeps alive. Slots keep their attachment names,
// which GetAttachment then looks up in the new skin.
bool Skeleton::SetSkin(std::string_view name) {
  const Skin* skin = data_->FindSkin(name);
  if (!skin) return false;
  skin_ = skin;
  return true;
}

const Attachment* Skeleton::GetAttachment(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
  const std::string& name = slots_[slot].attachment;
  if (name.empty()) return nullptr;
  const std::string& slotName = data_->slots[slot].name;
  if (skin_)
    if (const Attachment* a = skin_->Find(slotName, name)) return a;
  // The default skin is searched only if it is not the one that has just failed.
  if (const Skin* fallback = data_->defaultSkin(); fallback && fallback != skin_)
    return fallback->Find(slotName, name);
  return nullptr;
}

void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& d = data_->bones[i];
    Bone& b = bones_[i];
    b.x = d.x;
    b.y = d.y;
    b.rotation = d.rotation;
    b.scaleX = d.scaleX;
    b.scaleY = d.scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].attachment = data_->slots[i].attachment;
    slots_[i].color = data_->slots[i].color;
  }
}

void Skeleton::UpdateWorldTransform() {
  // The skeleton's own scale enters at the root and reaches the other bones through their parents,
  // so a new scaleX or scaleY shows only after this call.
  const Matrix2D root{scaleX_, 0, 0, scaleY_, 0, 0};
  // Bones are stored parents first, so one pass is enough.
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    const int parent = data_->bones[i].parent;
    const Matrix2D& p = parent < 0 ? root : bones_[parent].world;
    b.world = p * Matrix2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
  }
}

}  // namespace platform
