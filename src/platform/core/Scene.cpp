/*
 * Keeps a tree of game objects and drives their components through waking, updating and teardown.
 * Attach and Reparent end in UpdateActivation, which walks down the tree while RefreshComponent
 * fires the hooks and keeps the live list in step. The frame stages walk that list through
 * ForEachLive, and hooks are called through Guard. Destroy marks and queues; FlushDestroys later
 * runs the teardown hooks, empties the handles and parks a destroyed tree until the following
 * flush. Hooks may change the tree while it is being walked, so several walks hold Ref handles or
 * read the lists by index.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"

namespace platform {

Scene::~Scene() { Clear(); }

template <class F>
void Scene::Guard(Component& c, const char* hook, F&& f) {
  // An exception escaping a hook is logged and the frame goes on, as the game expects of its
  // engine (a failed save must not end the game).
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("exception in ") + c.TypeName() + "." + hook + " on '" +
                    (c.owner_ ? c.owner_->path() : std::string()) + "': " + e.what());
  } catch (...) {
    Debug::LogError(std::string("unknown exception in ") + c.TypeName() + "." + hook);
  }
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
  return Attach(std::make_unique<GameObject>(std::move(name)), parent, false);
}

GameObject* Scene::Attach(std::unique_ptr<GameObject> tree, GameObject* parent,
                          bool worldPositionStays) {
  GameObject* raw = tree.get();
  ++hierarchyVersion_;
  // The world pose is read before the parent link is set, because it depends on the parent.
  const Vector3 worldPos = raw->transform().position();
  const float worldRot = raw->transform().rotation();
  raw->parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(tree));
  else
    roots_.push_back(std::move(tree));
  if (worldPositionStays) raw->transform().SetPositionAndRotation(worldPos, worldRot);
  // The scene pointer has to be set before UpdateActivation, which counts an object of another
  // scene as inactive and would wake nothing.
  raw->SetSceneRecursive(this);
  UpdateActivation(*raw);
  return raw;
}

// The result has no parent and no scene, so no hook runs until it is attached. Components and
// children already marked for destruction are left out.
std::unique_ptr<GameObject> Scene::Clone(const GameObject& original) {
  CopyMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // Builds the copy tree and the original → copy map first, then copies fields, so references
  // to anything in the subtree (even later siblings) find their copies.
  auto build = [&](auto& self, const GameObject& src) -> std::unique_ptr<GameObject> {
    auto dst = std::make_unique<GameObject>(src.name_);
    map.Add(&src, dst.get());
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->activeSelf_ = src.activeSelf_;
    dst->transform_.setLocalPosition(src.transform_.localPosition());
    dst->transform_.setLocalRotation(src.transform_.localRotation());
    dst->transform_.setLocalScale(src.transform_.localScale());
    for (auto& c : src.components_) {
      if (c->IsDestroying()) continue;
      const ComponentType* type = ComponentRegistry::Find(*c);
      // The partial copy is still owned by local unique_ptrs here, so throwing releases it and
      // leaves the scene untouched.
      if (!type)
        throw std::runtime_error("cannot copy '" + src.path() +
                                 "': it has a component of an unregistered type");
      std::unique_ptr<Component> copy = type->create();
      copy->owner_ = dst.get();
      copy->enabled_ = c->enabled_;
      map.Add(c.get(), copy.get());
      pairs.emplace_back(c.get(), copy.get());
      dst->components_.push_back(std::move(copy));
    }
    for (auto& child : src.children_) {
      if (child->IsDestroying()) continue;
      auto kid = self(self, *child);
      kid->parent_ = dst.get();
      dst->children_.push_back(std::move(kid));
    }
    return dst;
  };
  std::unique_ptr<GameObject> root = build(build, original);
  // Each source already passed this lookup in the build pass, so the result is used without a null
  // test.
  for (auto& [src, dst] : pairs) ComponentRegistry::Find(*src)->copy(*src, *dst, map);
  return root;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent,
                               bool worldPositionStays) {
  std::unique_ptr<GameObject> copy = Clone(original);
  // The copy has no parent yet, so the original's world position and rotation, written as local
  // values, are its world pose. Attach reads that pose and restores it under the new parent. Scale
  // stays the copied local scale.
  if (worldPositionStays) {
    copy->transform().setLocalPosition(original.transform().position());
    copy->transform().setLocalRotation(original.transform().rotation());
  }
  return Attach(std::move(copy), parent, worldPositionStays);
}

// An object is active only if its own switch is on and its parent is active, so the parent's state
// must be settled first. When the result is unchanged the walk stops, since nothing below can
// change through it either.
void Scene::UpdateActivation(GameObject& object) {
  const bool should = object.scene_ == this && object.activeSelf_ && !object.IsDestroying() &&
                      (object.parent_ ? object.parent_->activeInHierarchy_ : true);
  if (should == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = should;
  // The hooks run below may destroy or move components and children. Both lists are therefore
  // copied into handles, and each entry is used only if it is still alive and still belongs to
  // this object.
  Ref<GameObject> self(&object);
  std::vector<Ref<Component>> comps;
  comps.reserve(object.components_.size());
  for (auto& c : object.components_) comps.emplace_back(c.get());
  for (auto& c : comps)
    if (Component* comp = c.get(); comp && comp->owner_ == &object) RefreshComponent(*comp);
  if (!self) return;
  std::vector<Ref<GameObject>> kids;
  kids.reserve(object.children_.size());
  for (auto& k : object.children_) kids.emplace_back(k.get());
  for (auto& k : kids)
    if (GameObject* kid = k.get(); kid && kid->parent_ == &object) UpdateActivation(*kid);
}

// Compares what the component should be with what its flags say has been called, and runs only the
// hooks that are due. A disabled component on an active object still gets Awake, but no OnEnable.
void Scene::RefreshComponent(Component& c) {
  GameObject& object = *c.owner_;
  Ref<Component> self(&c);
  bool active = object.activeInHierarchy_;
  if (active && !c.awoken_ && !c.IsDestroying()) {
    // Set before the hook, so that a nested refresh started from inside Awake does not run it
    // again.
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    if (!self) return;
    // Awake may have switched the object off, so the state is read again before OnEnable is
    // considered.
    active = object.activeInHierarchy_;
  }
  const bool on = active && c.enabled_ && !c.IsDestroying();
  if (on && !c.enableCalled_) {
    c.enableCalled_ = true;
    AddLive(c);
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
  } else if (!on && c.enableCalled_) {
    c.enableCalled_ = false;
    RemoveLive(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // Coroutines stop when the object is inactive; disabling only the component leaves them running.
  if (self && !c.owner_->activeInHierarchy_) coroutines_.StopAll(&c);
}

void Scene::Reparent(GameObject& object, GameObject* parent, bool worldPositionStays) {
  const Vector3 worldPos = object.transform().position();
  const float worldRot = object.transform().rotation();
  std::unique_ptr<GameObject> self = Detach(object);
  // Null means the object was in neither its parent's list nor this scene's roots; nothing has
  // been changed at this point.
  if (!self) return;
  object.parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    roots_.push_back(std::move(self));
  if (worldPositionStays) object.transform().SetPositionAndRotation(worldPos, worldRot);
  if (object.scene_ != this) object.SetSceneRecursive(this);
  UpdateActivation(object);
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& k) { return k.get() == &object; });
  if (it == list.end()) return nullptr;
  ++hierarchyVersion_;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  return self;
}

int Scene::RootIndex(const GameObject& root) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == &root) return static_cast<int>(i);
  return 0;
}

void Scene::MarkDestroying(GameObject& object) {
  object.MarkDestroying();
  for (auto& c : object.components_) c->MarkDestroying();
  for (auto& k : object.children_) MarkDestroying(*k);
}

// The whole tree is marked at once, so the frame stages skip its components from now on. A second
// call, or a call for a child of the tree, finds the mark and queues nothing.
void Scene::Destroy(GameObject* object) {
  if (!object || object->IsDestroying()) return;
  MarkDestroying(*object);
  pendingObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->IsDestroying()) return;
  component->MarkDestroying();
  pendingComponents_.emplace_back(component);
}

// Also takes an object that is already queued: its handle in the queue then reads as empty and the
// flush passes over it.
void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  MarkDestroying(*object);
  DestroyObjectNow(*object);
}

// Goes from parent to children and finishes the whole tree before DestroyHooksTree sends the first
// OnDestroy.
void Scene::DisableTree(GameObject& object) {
  object.activeInHierarchy_ = false;
  for (auto& c : object.components_) {
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      RemoveLive(*c);
      Guard(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    coroutines_.StopAll(c.get());
  }
  for (size_t i = 0; i < object.children_.size(); ++i) DisableTree(*object.children_[i]);
}

// Children get OnDestroy before their parent's components do. A component that never woke gets
// none. The lists are read by index because a hook may change them.
void Scene::DestroyHooksTree(GameObject& object) {
  for (size_t i = 0; i < object.children_.size(); ++i) DestroyHooksTree(*object.children_[i]);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) {
      c.awoken_ = false;
      Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
  }
}

void Scene::DestroyComponentNow(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    RemoveLive(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.awoken_) {
    c.awoken_ = false;
    Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  coroutines_.StopAll(&c);
  RemoveLive(c);
  auto& list = c.owner_->components_;
  // Erasing the entry frees the component at once, unlike a tree, which waits in freeLater_. The
  // reference must not be used after this line.
  std::erase_if(list, [&](auto& p) { return p.get() == &c; });
}

void Scene::DestroyObjectNow(GameObject& object) {
  Ref<GameObject> self(&object);
  DisableTree(object);
  // Empty if a hook destroyed this same object; the inner call has then done the rest.
  if (!self) return;
  DestroyHooksTree(object);
  if (!self) return;
  // Leave the list of kept roots.
  std::erase_if(persistent_, [&](auto& r) { return !r || r.get() == &object; });
  // Detaching comes after the hooks, so OnDisable and OnDestroy still find the object at its place
  // in the tree.
  std::unique_ptr<GameObject> owned = Detach(object);
  // Make sure nothing in the tree stays in the live list.
  auto purge = [&](auto& purgeSelf, GameObject& g) -> void {
    for (auto& c : g.components_) {
      RemoveLive(*c);
      coroutines_.StopAll(c.get());
    }
    for (auto& k : g.children_) purgeSelf(purgeSelf, *k);
  };
  if (!owned) return;
  purge(purge, *owned);
  // Handles to the tree read as empty from now on; its memory is given back at the end of the
  // next frame, so that a frame which destroys a large tree (a screen) does not free it too.
  Expire(*owned);
  freeLater_.push_back(std::move(owned));
}

void Scene::Expire(GameObject& object) {
  object.lifeToken_.reset();
  for (auto& c : object.components_) c->lifeToken_.reset();
  for (auto& k : object.children_) Expire(*k);
}

void Scene::FlushDestroys() {
  // The trees destroyed in the frame before this one.
  auto destroyedBefore = std::move(freeLater_);
  freeLater_.clear();
  // Hooks may queue further destructions: what an OnDestroy queues in the first round is handled
  // in the second. The limit of 16 rounds ends a chain that keeps feeding itself, and what is left
  // stays queued for the next flush.
  for (int round = 0; round < 16 && (!pendingObjects_.empty() || !pendingComponents_.empty());
       ++round) {
    // The queues are moved out first, so hooks append to fresh lists and not to the ones being
    // walked.
    auto comps = std::move(pendingComponents_);
    auto objs = std::move(pendingObjects_);
    pendingComponents_.clear();
    pendingObjects_.clear();
    for (auto& c : comps)
      if (Component* comp = c.get()) DestroyComponentNow(*comp);
    for (auto& o : objs)
      if (GameObject* obj = o.get()) DestroyObjectNow(*obj);
  }
  CompactLive();
  destroyedBefore.clear();
}

// Climbs to the root, because whole roots are what is kept; passing a child keeps everything
// around it too. A root is listed once.
void Scene::DontDestroyOnLoad(GameObject* root) {
  if (!root) return;
  while (root->parent_) root = root->parent_;
  if (!IsPersistent(*root)) persistent_.emplace_back(root);
}

bool Scene::IsPersistent(const GameObject& root) const {
  return std::any_of(persistent_.begin(), persistent_.end(),
                     [&](auto& r) { return r.get() == &root; });
}

void Scene::DestroyNonPersistent() {
  // Destroy only marks and queues, so roots_ does not change under this loop.
  for (auto& root : roots_)
    if (!IsPersistent(*root)) Destroy(root.get());
}

void Scene::Clear() {
  persistent_.clear();
  pendingObjects_.clear();
  pendingComponents_.clear();
  // Works from the back and looks at the list anew each turn, since hooks may add or remove roots.
  while (!roots_.empty()) {
    GameObject* last = roots_.back().get();
    MarkDestroying(*last);
    DestroyObjectNow(*last);
    // DestroyObjectNow can return early; dropping a root that is still last lets the loop move on.
    if (!roots_.empty() && roots_.back().get() == last) roots_.pop_back();
  }
  coroutines_.Clear();
  live_.clear();
  liveHoles_ = 0;
  freeLater_.clear();
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    // A leading slash is dropped, so "/Menu/Panel" and "Menu/Panel" search alike.
    GameObject* g = FindPath(nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath, false);
    return g;
  }
  auto search = [&](auto& self, const GameObject& g) -> GameObject* {
    // Nothing below an inactive object can be active, so the branch is skipped.
    if (!g.activeInHierarchy_) return nullptr;
    if (g.name_ == nameOrPath && !g.IsDestroying()) return const_cast<GameObject*>(&g);
    for (auto& k : g.children_)
      if (GameObject* found = self(self, *k)) return found;
    return nullptr;
  };
  for (auto& root : roots_)
    if (GameObject* found = search(search, *root)) return found;
  return nullptr;
}

// "Menu/Panel/Button" is split into the root name "Menu" and the rest "Panel/Button", which
// FindChild resolves. Roots may share a name, so a miss under one goes on to the next.
GameObject* Scene::FindPath(std::string_view path, bool includeInactive) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& root : roots_) {
    if (root->name_ != rootName) continue;
    GameObject* found = root->FindChild(rest);
    if (found && (includeInactive || found->activeInHierarchy_)) return found;
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto search = [&](auto& self, const GameObject& g) -> void {
    if (!g.activeInHierarchy_) return;
    if (g.tag_ == tag && !g.IsDestroying()) out.push_back(const_cast<GameObject*>(&g));
    for (auto& k : g.children_) self(self, *k);
  };
  for (auto& root : roots_) search(search, *root);
  return out;
}

// liveIndex_ is the component's slot in live_, or -1 when it is not listed. That makes repeated
// calls harmless and lets RemoveLive work without a search.
void Scene::AddLive(Component& c) {
  if (c.liveIndex_ >= 0) return;
  c.liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(&c);
}

void Scene::RemoveLive(Component& c) {
  if (c.liveIndex_ < 0) return;
  live_[static_cast<size_t>(c.liveIndex_)] = nullptr;
  c.liveIndex_ = -1;
  ++liveHoles_;
}

void Scene::CompactLive() {
  // Moving entries during a walk would make its index skip some, so the holes stay until no walk
  // is running.
  if (iterating_ > 0 || liveHoles_ == 0) return;
  liveHoles_ = 0;
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i]) continue;
    // Order is kept: with slots 0 and 2 filled and slot 1 empty, the component in slot 2 moves to
    // slot 1 and its index follows.
    live_[i]->liveIndex_ = static_cast<int>(out);
    live_[out++] = live_[i];
  }
  live_.resize(out);
}

size_t Scene::liveComponentCount() const {
  return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](auto* c) { return c; }));
}

// The length is taken up front, so a component enabled during the walk waits for the next one.
// Indexing stays valid when live_ grows and reallocates. The counter, unlike a flag, also covers
// nested walks.
template <class F>
void Scene::ForEachLive(F&& f) {
  ++iterating_;
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && !c->IsDestroying()) f(*c, i);
  }
  --iterating_;
  CompactLive();
}

// Start runs once, even if the component is disabled and enabled again later. The update stages
// skip components that have not started, so a new one needs this pass first.
void Scene::RunStart() {
  ForEachLive([&](Component& c, size_t) {
    if (c.started_) return;
    c.started_ = true;
    Guard(c, "Start", [&] { c.Start(); });
  });
}

void Scene::RunFixedUpdate() {
  ForEachLive([&](Component& c, size_t i) {
    if (c.started_ && live_[i] == &c) Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); });
  });
}

void Scene::RunUpdate() {
  ForEachLive([&](Component& c, size_t i) {
    if (c.started_ && live_[i] == &c) Guard(c, "Update", [&] { c.Update(); });
  });
}

void Scene::RunLateUpdate() {
  ForEachLive([&](Component& c, size_t i) {
    if (c.started_ && live_[i] == &c) Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
  });
}

// Unlike the update stages, this also reaches components whose Start has not run yet.
void Scene::BroadcastApplicationPause(bool paused) {
  ForEachLive([&](Component& c, size_t i) {
    if (live_[i] == &c) Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
  });
}

}  // namespace platform
