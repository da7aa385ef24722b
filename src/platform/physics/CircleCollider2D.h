#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A circle of `radius` centred on `offset` in its object's local space (the larger axis of
// the object's scale scales the radius).
class CircleCollider2D final : public Collider2D {
 public:
  // Local units; default 0.5.
  float radius() const { return radius_; }
  void setRadius(float radius);

  template <class V>
  void Reflect(V& v) {
    Collider2D::Reflect(v);
    v.Field("radius", radius_);
  }

 protected:
  int PartCount() const override { return 1; }
  void PartShapes(int part, ShapeList& out) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
