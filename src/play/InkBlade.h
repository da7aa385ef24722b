#pragma once

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"

// The drawn weapon's look: the line of the LineRenderer beside it drawn as an inked blade, as
// wide as the line (and so as the body made from it), with a darker edge, round ends and a
// small hilt across the blade where it passes the hand (the line's origin). The line renderer
// itself is switched off; its points stay the weapon's shape.
class InkBlade : public platform::Renderer {
 public:
  platform::Color edgeColor{0.07f, 0.07f, 0.09f, 1.0f};
  platform::Color bladeColor{0.33f, 0.37f, 0.45f, 1.0f};
  platform::Color hiltColor{0.45f, 0.27f, 0.12f, 1.0f};
  // Share of the width the lighter blade inside the edge takes.
  float bladeShare = 0.45f;

  void Draw(platform::DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v.Field("edgeColor", edgeColor);
    v.Field("bladeColor", bladeColor);
    v.Field("hiltColor", hiltColor);
    v.Field("bladeShare", bladeShare);
  }
};
