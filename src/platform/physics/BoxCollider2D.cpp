/*
 * Gives Collider2D the four corners of a box as its single part, rebuilt when the size changes.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::setSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  RebuildPart(0);
}

void BoxCollider2D::PartShapes(int /*part*/, ShapeList& out) {
  // The sign of the size is dropped, which keeps the corners counter-clockwise: (-2, 1) gives half
  // extents 1 and 0.5.
  const float hx = std::abs(size_.x) * 0.5f, hy = std::abs(size_.y) * 0.5f;
  const Vector2 o = offset();
  LocalShape& s = out.Add();
  s.points.assign(
      {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}});
}

}  // namespace platform
