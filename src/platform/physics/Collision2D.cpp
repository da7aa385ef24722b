/*
 * Both accessors resolve the collider reference anew on each call, so they give nullptr once that
 * collider no longer exists.
 */
#include "platform/physics/Collision2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace platform {

GameObject* Collision2D::gameObject() const {
  Collider2D* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
  GameObject* g = gameObject();
  return g ? &g->transform() : nullptr;
}

}  // namespace platform
