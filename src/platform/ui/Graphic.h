#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UIRect.h"

namespace platform {

class Canvas;
class DrawContext;
class RectTransform;

// Base of the UI's drawables (image, text, polyline). It draws inside its RectTransform's
// rectangle when its canvas is drawn, in hierarchy order, and is a target of pointer hits when
// `raycastTarget` is set.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplies `color` while drawing (a button's state tint); not authored.
  Color tint = Color::White();

  RectTransform* rectTransform() const;
  // The rectangle in local units (empty without a RectTransform).
  UIRect rect() const;
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;

  // Draws in local units; the context's transform is the object's local-to-world matrix.
  virtual void DrawGraphic(DrawContext& context) = 0;
  // Whether a local point hits this graphic; the rectangle by default.
  virtual bool HitTest(Vector2 local) const { return rect().Contains(local); }

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
  }
};

}  // namespace platform
