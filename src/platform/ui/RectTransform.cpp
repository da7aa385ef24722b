/*
 * Turns anchors, pivot and size into rectangles and local positions for a tree of UI objects.
 * rect() computes the size from the fields by climbing through the parents, while ApplyTree goes
 * down, handing each computed rectangle to the children. Setters that affect size lay out the
 * whole subtree, and a plain move places only the object itself. The static helpers convert
 * between screen points and the rectangle through a camera.
 */
#include "platform/ui/RectTransform.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(RectTransform);

// A parent object without a RectTransform ends the chain, so the rectangle below it is treated as
// a root.
RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

uint64_t RectTransform::ParentId() const {
  const GameObject* parent = gameObject().parent();
  return parent ? parent->GetInstanceID() : 0;
}

UIRect RectTransform::rect() const {
  Vector2 s = sizeDelta;
  if (RectTransform* parent = parentRect()) {
    const Vector2 ps = parent->rect().size();
    s = {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
         ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  }
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::Awake() {
  if (EventSystem* events = EventSystem::current()) events->Track(*this);
  // An enabled rectangle is enabled right after waking, which lays it out.
  if (!enabled()) ApplyLayout();
}

void RectTransform::ApplySelf() {
  RectTransform* parent = parentRect();
  if (!parent) return;  // a root: its canvas (or the author) places it
  const UIRect pr = parent->rect();
  // The anchor point lies between the two anchors at the pivot's fraction: anchors 0 and 1 with
  // pivot 0.5 give the parent's middle.
  const Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                       anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  const Vector3 old = transform().localPosition();
  transform().setLocalPosition({pr.x + pr.width * anchor.x + anchoredPosition.x,
                                pr.y + pr.height * anchor.y + anchoredPosition.y, old.z});
}

void RectTransform::ApplyTree(const UIRect* parent) {
  Vector2 s = sizeDelta;
  if (parent) {
    const Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                         anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    const Vector3 old = transform().localPosition();
    transform().setLocalPosition({parent->x + parent->width * anchor.x + anchoredPosition.x,
                                  parent->y + parent->height * anchor.y + anchoredPosition.y,
                                  old.z});
    s = {parent->width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
         parent->height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  }
  MarkLaidOut();
  const UIRect own{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  // A child without a RectTransform is skipped together with everything below it.
  for (auto& child : gameObject().children())
    if (auto* r = child->GetComponent<RectTransform>()) r->ApplyTree(&own);
}

void RectTransform::ApplyLayout() {
  if (RectTransform* parent = parentRect()) {
    const UIRect pr = parent->rect();
    ApplyTree(&pr);
  } else {
    ApplyTree(nullptr);
  }
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  anchoredPosition = p;
  // Only this field is marked as laid out, so direct edits to the others still show in
  // ChangedSinceLayout. Children need no pass because their positions are relative to this object.
  laidOut_.anchoredPosition = p;
  ApplySelf();
}

void RectTransform::SetSizeDelta(Vector2 s) {
  sizeDelta = s;
  ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin = min;
  anchorMax = max;
  ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // Subtracts what the anchors already span: for size 250 in a parent 400 wide with anchors 0.25
  // and 0.75, sizeDelta.x becomes 50. Without a parent it is the size itself.
  const Vector2 ps = parentRect() ? parentRect()->rect().size() : Vector2{};
  if (axis == 0)
    sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
  ApplyLayout();
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  const UIRect r = rect();
  const Transform& t = transform();
  const float z = t.position().z;
  auto world = [&](Vector2 p) {
    Vector3 w = t.TransformPoint(Vector3(p.x, p.y, 0));
    // The corners all take the object's own world z, so rotation cannot give them different
    // depths.
    w.z = z;
    return w;
  };
  corners[0] = world(r.min());
  corners[1] = world({r.x, r.y + r.height});
  corners[2] = world(r.max());
  corners[3] = world({r.x + r.width, r.y});
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                       const Camera* camera, Vector2& local) {
  if (!camera) camera = Camera::main();
  if (!camera) return false;
  const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  local = rect.transform().InverseTransformPoint(world);
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                 const Camera* camera) {
  Vector2 local;
  // The point is read only after the conversion has written it; without a camera the answer is
  // false.
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) &&
         rect.rect().Contains(local);
}

Vector2 RectTransform::ScreenCenter(const RectTransform& rect) {
  const Camera* camera = nullptr;
  if (Canvas* canvas = rect.gameObject().GetComponentInParent<Canvas>())
    camera = canvas->rootCanvas()->camera();
  if (!camera) camera = Camera::main();
  if (!camera) return {};
  const Vector3 world = rect.transform().TransformPoint(Vector3(rect.rect().center()));
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace platform
