/*
 * Decides whether a UI object may be used or hit by climbing from it through its parents until an
 * enabled group refuses or cuts off the climb.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(CanvasGroup);

namespace {

template <class F>
bool AllGroups(const GameObject& object, F&& allows) {
  for (const GameObject* g = &object; g; g = g->parent()) {
    for (auto* group : g->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!allows(*group)) return false;
      // The group's own refusal was already tested above; this also skips later groups on the same
      // object.
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace platform
