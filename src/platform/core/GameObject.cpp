/*
 * Edits and searches the object tree, whose links are owning pointers downwards in children_ and a
 * raw parent_ upwards. When an object has a scene, moves, attachment and activation are handed to
 * that Scene; detached trees are relinked here directly. The static lookups go through the current
 * Engine's scene and find nothing when no engine exists.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// The explicit clears set the order: members die in reverse declaration order, which would take
// components_ before children_.
GameObject::~GameObject() {
  // Children first, then components, so nothing outlives what it belongs to.
  children_.clear();
  components_.clear();
}

// Stores only this object's own switch; activeInHierarchy_ is left to the scene, so a detached
// object just remembers the value.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_) scene_->UpdateActivation(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walking up from the new parent meets this object exactly when the parent lies in its own
  // subtree.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Scene* target = parent ? parent->scene_ : scene_;
  if (!target) {
    // Neither side is in a scene: move ownership between the detached trees.
    std::unique_ptr<GameObject> self;
    if (parent_) {
      auto& kids = parent_->children_;
      auto it = std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == this; });
      if (it == kids.end()) return;
      self = std::move(*it);
      kids.erase(it);
    } else {
      return;  // a detached root is owned by whoever built it
    }
    // The world pose is read while the old parent_ is still in place, since it is to be restored
    // under the new one.
    const Vector3 pos = transform_.position();
    const float rot = transform_.rotation();
    parent_ = parent;
    if (parent) parent->children_.push_back(std::move(self));
    if (worldPositionStays) transform_.SetPositionAndRotation(pos, rot);
    return;
  }
  target->Reparent(*this, parent, worldPositionStays);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (!child) return nullptr;
  if (scene_) return scene_->Attach(std::move(child), this, false);
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  return raw;
}

std::vector<std::unique_ptr<GameObject>> GameObject::DetachChildren() {
  if (scene_) return {};
  auto kids = std::move(children_);
  children_.clear();
  for (auto& k : kids) k->parent_ = nullptr;
  return kids;
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) return scene_ ? scene_->RootIndex(*this) : 0;
  const auto& kids = parent_->children_;
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index counts positions after removal and is clamped: in A B C D, moving A to 2 gives B C A
// D, 99 puts it last and -5 first.
void GameObject::SetSiblingIndex(int index) {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (parent_)
    list = &parent_->children_;
  else if (scene_)
    list = &scene_->roots_;
  if (!list || list->empty()) return;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& k) { return k.get() == this; });
  if (it == list->end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list->erase(it);
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list->size());
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

// Empty and "." parts are skipped, so "A//B" equals "A/B". Only the first child with a matching
// name is followed; a later sibling of the same name is not tried.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const GameObject* next = nullptr;
    for (auto& child : node->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<GameObject*>(node);
}

std::string GameObject::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

// The component must not be null. owner_ is set before the scene refreshes it, so anything run
// from there can reach its object.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (scene_) scene_->RefreshComponent(*raw);
  return raw;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Engine* engine = Engine::Current();
  return engine ? engine->scene().Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Engine* engine = Engine::Current();
  return engine ? engine->scene().FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  Engine* engine = Engine::Current();
  return engine ? engine->scene().FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace platform
