#pragma once

#include <map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Canvas;
class Engine;
class Graphic;
class RectTransform;

// The UI event system: lays out the canvases, hit-tests pointer events against their graphics
// (top-most canvas first, then the last-drawn graphic) and sends pointer down, up, click,
// enter, exit and drag events to the handler components of the hit object or its nearest
// ancestor that has one. Runs at the start of each frame on the frame's input events and lays
// out again before drawing. `SetEnabled(false)` stops all pointer dispatch.
class EventSystem final : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}
  ~EventSystem() override;

  static EventSystem* current();
  static void SetEnabled(bool enabled) { enabled_ = enabled; }
  static bool enabled() { return enabled_; }
  // Pixels a pressed pointer moves before a drag begins (and the click is cancelled).
  static constexpr float kDragThreshold = 10.0f;

  void OnFrameStart() override;
  void OnRender() override;

  // Canvases in hit order: the top-most (drawn last) first.
  std::vector<Canvas*> CanvasesTopFirst() const;
  // The top-most graphic under a screen point, or nullptr.
  Graphic* RaycastGraphic(Vector2 screen) const;
  GameObject* Raycast(Vector2 screen) const;
  // Whether a pointer currently is over a UI graphic.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Sends one input event through the dispatch now (the frame start does this for the queue).
  void Process(const InputEvent& event);
  // Lays out the canvases of the scene whose layout may have changed: all of them after a
  // RectTransform field was written directly, a RectTransform appeared or one moved to another
  // parent; otherwise only those whose camera or placement moved. Nothing when nothing changed
  // (objects without a RectTransform coming and going elsewhere change nothing).
  void LayoutAll();
  // Remembers a canvas or RectTransform for LayoutAll (from their Awake).
  void Track(Canvas& canvas);
  void Track(RectTransform& rect);
  static void Reset();

 private:
  struct PointerState {
    Ref<GameObject> hovered;
    Ref<GameObject> press;
    Ref<GameObject> click;
    Ref<GameObject> drag;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
  };
  void UpdateHover(PointerState& state, PointerEventData& data, GameObject* hit);
  PointerEventData MakeData(int pointerId, const PointerState& state, Vector2 position) const;

  Engine& engine_;
  // The last system current() found, for its engine (every rectangle that wakes asks).
  static inline EventSystem* found_ = nullptr;
  std::map<int, PointerState> pointers_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<RectTransform>> rects_;
  bool layoutDirty_ = true;
  static inline bool enabled_ = true;
};

}  // namespace platform
