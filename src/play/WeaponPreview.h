#pragma once

#include <span>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace platform {
class UILineRenderer;
}

// A small picture of the weapon just drawn, shown during the run.
class WeaponPreview : public platform::Component {
 public:
  // The outline graphic.
  platform::Ref<platform::UILineRenderer> line;

  // The preview the drawing area shows its accepted stroke in (the flow gives it the main
  // scene's).
  static inline platform::Ref<WeaponPreview> current;

  // Shows `pos` as the outline; hides it when there are fewer than 2 points (an empty span is
  // "no array").
  void ShowWeapon(std::span<const platform::Vector2> pos);

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("line", line);
  }
};
