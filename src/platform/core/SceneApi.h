/*
 * Offers scene operations as free functions that look up the current engine's scene at each call.
 * Without a current engine they do nothing, and Instantiate returns null.
 */
#pragma once

// Scene operations in the short form game code uses, against the current engine's scene.

#include "platform/core/Engine.h"

namespace platform {

inline Scene* CurrentScene() {
  Engine* engine = Engine::Current();
  return engine ? &engine->scene() : nullptr;
}

inline void Destroy(GameObject* object) {
  if (Scene* s = CurrentScene()) s->Destroy(object);
}

inline void Destroy(Component* component) {
  if (Scene* s = CurrentScene()) s->Destroy(component);
}

inline GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                               bool worldPositionStays = false) {
  Scene* s = CurrentScene();
  return s ? s->Instantiate(original, parent, worldPositionStays) : nullptr;
}

// Unwraps the parent transform to its game object and forwards to the overload above; a null
// transform makes the copy a root.
inline GameObject* Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays = false) {
  return Instantiate(original, parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

inline void DontDestroyOnLoad(GameObject* object) {
  if (Scene* s = CurrentScene()) s->DontDestroyOnLoad(object);
}

}  // namespace platform
