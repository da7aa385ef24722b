#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
}  // namespace platform

// Mirrors parts of a screen left to right while the left-handed layout is on: each rectangle of
// `mirrored` swaps sides in its parent (anchors, pivot and position reflected about the parent's
// middle) with its contents as they are; each of `mirroredTrees` swaps sides together with every
// rectangle below it. Applied each time the screen is shown; texts are moved, never reversed.
class LeftHandLayout : public platform::Component {
 public:
  std::vector<platform::Ref<platform::RectTransform>> mirrored;
  std::vector<platform::Ref<platform::RectTransform>> mirroredTrees;

  // Whether the screen is laid out for the left hand now.
  bool isMirrored() const { return mirrored_; }
  // Reflects one rectangle about its parent's vertical middle line (twice gives it back).
  static void Mirror(platform::RectTransform& rect);

  void OnEnable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("mirrored", mirrored);
    v.Field("mirroredTrees", mirroredTrees);
  }

 private:
  void Flip();
  bool mirrored_ = false;
};
