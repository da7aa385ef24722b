/*
 * Looks up a graphic's rectangle and canvas through its game object on each call, so nothing
 * cached here can go stale after reparenting.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

UIRect Graphic::rect() const {
  RectTransform* r = rectTransform();
  return r ? r->rect() : UIRect{};
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace platform
