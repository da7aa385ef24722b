#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Screen.h"

namespace platform {
class RectTransform;
}

// Anchors a UI root to the screen's safe area (free of notches and rounded corners) each time
// it is enabled, and again when the safe area or the screen's size changes.
class SafeAreafix : public platform::Component {
 public:
  // The rectangle to fit (the object's own when empty).
  platform::Ref<platform::RectTransform> rootCanvas;

  void OnEnable() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("rootCanvas", rootCanvas);
  }

 private:
  void Fit();
  platform::ScreenRect fitted_;
  int fittedWidth_ = 0, fittedHeight_ = 0;
};
