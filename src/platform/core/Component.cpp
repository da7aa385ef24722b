/*
 * Links a component to its owner object and, through it, to the scene, which refreshes components
 * and runs their coroutines. Most calls accept a component with no owner or scene and then do
 * nothing; transform() needs an owner.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentCast.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {
// Static initialisation runs on the main thread: it keeps the component cast tables.
[[maybe_unused]] const bool castTablesMarked = (detail::castTablesThread = true);
}  // namespace

// Copies only the enabled flag, so the copy does not take over the other's owner.
Component::Component(const Component& other) : Object(), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is already changed when the scene refreshes the component.
  if (owner_ && owner_->scene()) owner_->scene()->RefreshComponent(*this);
}

const std::string& Component::TypeName() const { return ComponentRegistry::NameOf(*this); }

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
  Scene* scene = owner_ ? owner_->scene() : nullptr;
  // On an inactive object the coroutine is not started and the handle is empty; the component's
  // own enabled flag is not consulted.
  if (!scene || !owner_->activeInHierarchy()) return {};
  return scene->coroutines().Start(this, std::move(coroutine));
}

void Component::StopCoroutine(const CoroutineHandle& handle) {
  Scene* scene = owner_ ? owner_->scene() : nullptr;
  if (scene) scene->coroutines().Stop(handle);
}

void Component::StopAllCoroutines() {
  Scene* scene = owner_ ? owner_->scene() : nullptr;
  if (scene) scene->coroutines().StopAll(this);
}

}  // namespace platform
