/*
 * Converts between local and world poses by walking the parent chain on each call, with nothing
 * cached. x and y go through 2D matrices, while z is a plain sum along the chain that rotation and
 * scale do not touch. The hierarchy itself belongs to the GameObject: parent, child and sibling
 * calls are passed to the owner, so no second set of links has to be kept in step.
 */
#include "platform/core/Transform.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"

namespace platform {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

Matrix2D Transform::localMatrix() const {
  return Matrix2D::TRS(localPosition_, localRotation_, {localScale_.x, localScale_.y});
}

// Each ancestor multiplies from the left, so a point passes through this object's matrix first and
// the root's last.
Matrix2D Transform::localToWorldMatrix() const {
  Matrix2D m = localMatrix();
  for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

// The object's origin in world space. A local z of 1 under a root parent with z 2 gives 3,
// whatever the parent's scale.
Vector3 Transform::position() const {
  const Vector2 p = localToWorldMatrix().MultiplyPoint({0, 0});
  float z = localPosition_.z;
  for (Transform* t = parent(); t; t = t->parent()) z += t->localPosition_.z;
  return {p.x, p.y, z};
}

void Transform::setPosition(Vector3 world) {
  Transform* p = parent();
  if (!p) {
    setLocalPosition(world);
    return;
  }
  const Vector2 local = p->worldToLocalMatrix().MultiplyPoint(world);
  const float parentZ = p->position().z;
  // Undoes position(): x and y through the parent's inverse matrix, z by taking off the parent's
  // world z.
  setLocalPosition({local.x, local.y, world.z - parentZ});
}

// Works upwards from the local angle. With a local angle of 30 under a root parent turned by 10
// and scaled (-1, 1), the angle flips to -30 and the result is -20.
float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* t = parent(); t; t = t->parent()) {
    // A mirrored parent (negative x or y scale, not both) turns the child's rotation around.
    const Vector3 s = t->localScale_;
    if ((s.x < 0) != (s.y < 0)) r = -r;
    r += t->localRotation_;
  }
  return r;
}

void Transform::setRotation(float worldDegrees) {
  Transform* p = parent();
  if (!p) {
    setLocalRotation(worldDegrees);
    return;
  }
  float delta = worldDegrees - p->rotation();
  const Matrix2D pm = p->localToWorldMatrix();
  // A negative determinant means the chain above mirrors an odd number of times, so the angle is
  // negated as in rotation(). In the example there, -20 - 10 = -30 becomes 30 again.
  if (pm.Determinant() < 0) delta = -delta;
  setLocalRotation(delta);
}

Vector2 Transform::lossyScale() const {
  const Matrix2D m = localToWorldMatrix();
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  // The matrix does not tell which axis was mirrored, so the sign is put on x: a root scaled (1,
  // -1) reports (-1, 1), and one scaled (-1, -1) reports (1, 1).
  if (m.Determinant() < 0) sx = -sx;
  return {sx, sy};
}

void Transform::SetPositionAndRotation(Vector3 world, float worldDegrees) {
  setRotation(worldDegrees);
  setPosition(world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector2 p = localToWorldMatrix().MultiplyPoint(local);
  return {p.x, p.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector2 p = worldToLocalMatrix().MultiplyPoint(world);
  return {p.x, p.y, world.z - position().z};
}

// Uses the world angle alone, so the length is kept. At 90 degrees, (0, 1) becomes (-1, 0).
Vector2 Transform::TransformDirection(Vector2 local) const {
  const float radians = rotation() / kDegrees;
  const float cs = std::cos(radians);
  const float sn = std::sin(radians);
  return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

Vector2 Transform::TransformVector(Vector2 local) const {
  return localToWorldMatrix().MultiplyVector(local);
}

Vector2 Transform::InverseTransformVector(Vector2 world) const {
  return worldToLocalMatrix().MultiplyVector(world);
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = owner_.children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = owner_.FindChild(path);
  return found ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return owner_.GetSiblingIndex(); }

void Transform::SetSiblingIndex(int index) { owner_.SetSiblingIndex(index); }

void Transform::SetAsLastSibling() { owner_.SetSiblingIndex(1 << 30); }

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace platform
