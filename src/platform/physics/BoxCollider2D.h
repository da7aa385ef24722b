#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A rectangle of `size` centred on `offset` in its object's local space.
class BoxCollider2D final : public Collider2D {
 public:
  // Local units; default (1, 1).
  Vector2 size() const { return size_; }
  void setSize(Vector2 size);

  template <class V>
  void Reflect(V& v) {
    Collider2D::Reflect(v);
    v.Field("size", size_);
  }

 protected:
  int PartCount() const override { return 1; }
  void PartShapes(int part, ShapeList& out) override;

 private:
  Vector2 size_ = Vector2::one();
};

}  // namespace platform
