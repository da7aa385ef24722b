#pragma once

#include "platform/core/Component.h"

namespace platform {

class GameObject;

// Fades and gates a UI subtree: `alpha` multiplies the colours below it, `interactable` false
// makes the buttons below it ignore input, `blocksRaycasts` false lets pointer hits pass
// through its graphics. `ignoreParentGroups` stops the groups above from applying.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether every enabled group from `object` up allows interaction / pointer hits.
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
  }
};

}  // namespace platform
