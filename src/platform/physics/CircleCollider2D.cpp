/*
 * Gives Collider2D a circle in local units as its single part; scaling and checking the radius are
 * left to BuildPart.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/assets/ComponentReflection.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::setRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  RebuildPart(0);
}

void CircleCollider2D::PartShapes(int /*part*/, ShapeList& out) {
  LocalShape& s = out.Add();
  s.circle = true;
  s.center = offset();
  s.radius = radius_;
}

}  // namespace platform
