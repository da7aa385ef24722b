#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/ContactPoint2D.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// A solid contact that began, as delivered to one of the two colliders' components.
class Collision2D {
 public:
  // The other collider and its body (empty for a static collider without a body).
  Ref<Collider2D> collider;
  Ref<Rigidbody2D> rigidbody;
  // The receiving collider and its body.
  Ref<Collider2D> otherCollider;
  Ref<Rigidbody2D> otherRigidbody;
  // Points of the contact; normals point away from `collider`.
  std::vector<ContactPoint2D> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // The point at `index` (a default point when out of range).
  ContactPoint2D GetContact(int index) const {
    if (index < 0 || index >= contactCount()) return {};
    return contacts[static_cast<size_t>(index)];
  }
  // The other collider's object (nullptr once it is gone).
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace platform
