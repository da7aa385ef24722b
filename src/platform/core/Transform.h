#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Matrix2D.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;

// Position, rotation (degrees about z) and scale of a game object relative to its parent, and
// the hierarchy seen from the transform side. World values are computed from the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) {
    localPosition_ = p;
    ++poseVersion_;
  }
  // Degrees, counter-clockwise.
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    ++poseVersion_;
  }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) {
    localScale_ = s;
    ++poseVersion_;
  }
  // Grows with every write of the local position, rotation or scale: the world pose of an
  // object is unchanged while its own and its ancestors' versions (and its parents) are.
  uint32_t poseVersion() const { return poseVersion_; }

  Vector3 position() const;
  void setPosition(Vector3 world);
  // World rotation in degrees.
  float rotation() const;
  void setRotation(float worldDegrees);
  // World scale, ignoring the skew that rotated non-uniform parents give.
  Vector2 lossyScale() const;
  // Sets position and rotation in world space at once.
  void SetPositionAndRotation(Vector3 world, float worldDegrees);

  Matrix2D localMatrix() const;
  Matrix2D localToWorldMatrix() const;
  Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector2 TransformDirection(Vector2 local) const;  // rotation only
  Vector2 TransformVector(Vector2 local) const;     // rotation and scale
  Vector2 InverseTransformVector(Vector2 world) const;
  Vector2 right() const { return TransformDirection({1, 0}); }
  Vector2 up() const { return TransformDirection({0, 1}); }

  Transform* parent() const;
  // Moves this object under `parent` (or to the scene root); with `worldPositionStays` the world
  // pose is kept, otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A descendant by relative path "A/B/C" (inactive ones included); nullptr if none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& ancestor) const;

 private:
  GameObject& owner_;
  Vector3 localPosition_;
  float localRotation_ = 0.0f;
  Vector3 localScale_ = Vector3::one();
  uint32_t poseVersion_ = 0;
};

}  // namespace platform
