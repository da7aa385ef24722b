#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Screen.h"

namespace platform {
class RectTransform;
}

// Keeps a bar anchored to one edge (a tab bar at the bottom) on the matching edge of the safe
// area: its vertical anchors move to the safe area's bottom (or top) and its horizontal anchors
// to the safe area's sides, keeping its height and offset. Refits when enabled and when the
// safe area or the screen's size changes.
class SafeAreaEdge : public platform::Component {
 public:
  // The bar (the object's own rectangle when empty).
  platform::Ref<platform::RectTransform> bar;
  // Which edge: false for the bottom, true for the top.
  bool top = false;

  void OnEnable() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("bar", bar);
    v.Field("top", top);
  }

 private:
  void Fit();
  platform::ScreenRect fitted_;
  int fittedWidth_ = 0, fittedHeight_ = 0;
};
