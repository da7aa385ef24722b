#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/UIRect.h"

namespace platform {

class Camera;

// The layout rectangle of a UI object, relative to its parent's rectangle: anchors (fractions
// of the parent's size), the pivot (a fraction of its own size), the pivot's position from the
// anchors and the size beyond the anchors' span. Layout writes the object's local x, y (z is
// left alone); the root of a canvas gets its size from the canvas. Units are canvas units.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // The rectangle in local units, relative to the pivot.
  UIRect rect() const;
  Vector2 size() const { return rect().size(); }
  // The parent's RectTransform, or nullptr at a canvas root.
  RectTransform* parentRect() const;

  void SetAnchoredPosition(Vector2 p);
  void SetSizeDelta(Vector2 s);
  void SetAnchors(Vector2 min, Vector2 max);
  // Sets the size along x (0) or y (1) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Writes the local position from the layout, here and in every descendant.
  void ApplyLayout();

  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 (&corners)[4]) const;

  // The screen point as a point of `rect`'s local plane, through `camera` (nullptr: Camera::main).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const Camera* camera, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                           const Camera* camera);
  // The screen position of the rectangle's centre through the camera of its canvas.
  static Vector2 ScreenCenter(const RectTransform& rect);

  void Awake() override;
  void OnEnable() override { ApplyLayout(); }

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
  }

 private:
  friend class EventSystem;
  // The layout fields, as a layout last used them.
  struct Fields {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool operator==(const Fields&) const = default;
  };
  Fields fields() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
  // Whether a field was changed since the last layout without a setter (which lays out itself).
  bool ChangedSinceLayout() const { return !(fields() == laidOut_); }
  void MarkLaidOut() {
    laidOut_ = fields();
    laidOutParent_ = ParentId();
  }
  // The parent's instance id (0 for none).
  uint64_t ParentId() const;
  void ApplySelf();
  // Places this object in its parent's rectangle (none at a canvas root) and lays out its
  // descendants in its own rectangle, computed once here.
  void ApplyTree(const UIRect* parent);

  Fields laidOut_{};
  // The parent at the last layout (its instance id).
  uint64_t laidOutParent_ = 0;
};

}  // namespace platform
