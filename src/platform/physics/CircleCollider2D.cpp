#include "platform/physics/CircleCollider2D.h"

#include "platform/assets/ComponentReflection.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::setRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  RebuildPart(0);
}

void CircleCollider2D::PartShapes(int /*part*/, std::vector<LocalShape>& out) {
  LocalShape s;
  s.circle = true;
  s.center = offset();
  s.radius = radius_;
  out.push_back(std::move(s));
}

}  // namespace platform
