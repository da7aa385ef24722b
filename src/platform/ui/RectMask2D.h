#pragma once

#include "platform/core/Component.h"

namespace platform {

// Clips the UI below its object to its RectTransform's rectangle, for drawing and pointer hits.
class RectMask2D : public Component {
 public:
  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
  }
};

}  // namespace platform
