#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/CoroutineRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// The scene tree: owns every root object, runs the component hooks in frame order, and
// queues destruction until the end of the frame so objects can remove themselves safely.
class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // A new empty object under `parent` (nullptr: a root), active at once.
  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Takes a detached tree and attaches it under `parent`; its components wake up now.
  GameObject* Attach(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr,
                     bool worldPositionStays = false);
  // A deep copy of `original` (components with their authored fields; references inside the
  // subtree remapped to the copy) attached under `parent`. Throws std::runtime_error for a
  // component type that was never registered; nothing is attached then.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                          bool worldPositionStays = false);
  // The detached copy, for loaders that attach it themselves.
  static std::unique_ptr<GameObject> Clone(const GameObject& original);

  // Destruction happens at the end of the frame; hooks OnDisable and OnDestroy run then.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys now; never from inside the object's own hooks.
  void DestroyImmediate(GameObject* object);
  // Runs the queued destructions (the frame loop calls this at the end of each frame).
  void FlushDestroys();

  // Kept when a new scene is loaded.
  void DontDestroyOnLoad(GameObject* root);
  bool IsPersistent(const GameObject& root) const;
  // Destroys every root not kept across loads (at the end of this frame).
  void DestroyNonPersistent();
  // Destroys everything now, running the hooks (shutdown and tests).
  void Clear();

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // First active object with this name (depth first), or with '/', by path from a root.
  GameObject* Find(std::string_view nameOrPath) const;
  // By path from a root; inactive objects too when asked.
  GameObject* FindPath(std::string_view path, bool includeInactive = true) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& root : roots_) {
      auto found = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // Frame stages, called by the engine.
  void RunStart();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void BroadcastApplicationPause(bool paused);

  CoroutineRunner& coroutines() { return coroutines_; }
  // Enabled components in the order they were enabled.
  size_t liveComponentCount() const;

  // Called by GameObject and Component when their switches change.
  void UpdateActivation(GameObject& object);
  void RefreshComponent(Component& component);
  void Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);
  int RootIndex(const GameObject& root) const;
  // Grows whenever an object is attached, moved to another parent or detached; code that caches
  // something derived from the tree's shape compares it.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }

 private:
  friend class GameObject;
  template <class F>
  void Guard(Component& c, const char* hook, F&& f);
  void AddLive(Component& c);
  void RemoveLive(Component& c);
  void CompactLive();
  template <class F>
  void ForEachLive(F&& f);
  void DisableTree(GameObject& object);
  void DestroyHooksTree(GameObject& object);
  void DestroyComponentNow(Component& component);
  void DestroyObjectNow(GameObject& object);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  static void MarkDestroying(GameObject& object);
  // Empties every handle to the tree's objects and components.
  static void Expire(GameObject& object);

  std::vector<std::unique_ptr<GameObject>> roots_;
  uint64_t hierarchyVersion_ = 0;
  // Enabled components in the order they were enabled; a disabled one leaves a hole (nullptr)
  // until the next compaction, so that disabling a whole tree is not a pass over the list each.
  std::vector<Component*> live_;
  size_t liveHoles_ = 0;
  int iterating_ = 0;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  std::vector<Ref<GameObject>> persistent_;
  CoroutineRunner coroutines_;
  // Destroyed trees, detached and with their hooks run, freed at the end of the next frame.
  std::vector<std::unique_ptr<GameObject>> freeLater_;
};

}  // namespace platform
