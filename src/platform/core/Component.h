#pragma once

#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Transform;
class Collision2D;
class Collider2D;

// Behaviour attached to a game object. The frame loop calls the hooks below; "shown" is
// OnEnable, "hidden" is OnDisable, "first frame" is Start.
//
// Order guarantees: Awake once, when the object is first active in the hierarchy; OnEnable each
// time the component becomes enabled and active in the hierarchy, OnDisable each time it stops
// being so; Start once, before the first Update; OnDestroy once, at the end of the frame in which
// Destroy was asked for (only for components that were awoken).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  // The component's own switch (what the game calls `enabled`).
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // The registered type name ("" for types that were never registered).
  const std::string& TypeName() const;

  // Starts a coroutine owned by this component: it runs at once up to its first wait, then the
  // frame loop resumes it. It stops when the object becomes inactive or the component goes away.
  CoroutineHandle StartCoroutine(Coroutine coroutine);
  void StopCoroutine(const CoroutineHandle& handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(const Collider2D& /*other*/) {}
  // The application lost (true) or regained (false) the foreground.
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Loads into the asset store what this component will load when it wakes, changing nothing of
  // its own: called in an idle frame on a tree built ahead of its use.
  virtual void PreloadAssets() {}

  // Authored fields: each component type lists its own with `v.Field("name", member)` (calling
  // its base's Reflect first). The registry uses it to read prefabs and to copy on instantiate.
  template <class V>
  void Reflect(V& /*v*/) {}

 protected:
  // Copying is for the component registry's clone only: lifecycle state is not copied.
  Component(const Component& other);

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  int liveIndex_ = -1;  // position in the scene's list of enabled components
};

}  // namespace platform
