/*
 * Turns the frame's input events into calls on UI handler components and keeps canvas layout
 * current. At frame start layout runs first, so hit tests see up-to-date rectangles; then each
 * pointer event is hit-tested from the top canvas down and dispatched. State stored per pointer
 * carries the pressed, clicked and dragged objects from the down event to the matching up event.
 * Layout runs again before rendering to pick up what changed during the frame.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/input/Input.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    10, [](Engine& engine) { return std::make_unique<EventSystem>(engine); });

void ResetEvents() { EventSystem::Reset(); }

// Calls `f` on every enabled component of `object` implementing H; true if there was one.
template <class H, class F>
bool Execute(GameObject* object, F&& f) {
  if (!object || !object->activeInHierarchy()) return false;
  bool any = false;
  // Handlers may change the object's components; walk a snapshot.
  std::vector<Ref<Component>> snapshot;
  for (auto& c : object->components()) snapshot.emplace_back(c.get());
  for (auto& ref : snapshot) {
    Component* c = ref.get();
    // An earlier handler in this walk may have destroyed or disabled the component, so each is
    // tested right before its call.
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) {
      any = true;
      f(*h);
    }
  }
  return any;
}

// The object itself or its nearest ancestor with an enabled H.
template <class H>
GameObject* FindHandler(GameObject* object) {
  for (GameObject* g = object; g; g = g->parent())
    for (auto& c : g->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
  return nullptr;
}

std::vector<GameObject*> Chain(GameObject* object) {
  std::vector<GameObject*> out;
  for (GameObject* g = object; g; g = g->parent()) out.push_back(g);
  return out;
}

}  // namespace

PLATFORM_STATIC_RESET(ResetEvents);

// Only the dispatch switch is restored here; the cached system is cleared by the destructor.
void EventSystem::Reset() { enabled_ = true; }

EventSystem::~EventSystem() {
  // The cache may already hold another engine's system, which must stay.
  if (found_ == this) found_ = nullptr;
}

EventSystem* EventSystem::current() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  // The cache serves only the engine it was found for. A null result is not kept, so the lookup
  // repeats until the system exists.
  if (found_ && &found_->engine_ == e) return found_;
  found_ = e->GetSystem<EventSystem>();
  return found_;
}

void EventSystem::Track(Canvas& canvas) {
  canvases_.emplace_back(&canvas);
  layoutDirty_ = true;
}

void EventSystem::Track(RectTransform& rect) {
  rects_.emplace_back(&rect);
  layoutDirty_ = true;
}

void EventSystem::LayoutAll() {
  // Only a change to the rectangles matters: objects added or removed elsewhere in the scene (a
  // level's content, a popup gone) move none of them. A rectangle added is tracked on waking.
  auto moved = [](const RectTransform& r) {
    const GameObject* parent = r.gameObject().parent();
    // Compares instance IDs, with 0 for an object that has no parent.
    return (parent ? parent->GetInstanceID() : 0) != r.laidOutParent_;
  };
  bool all = layoutDirty_;
  // Stops at the first changed rectangle, since one is enough to lay out every root canvas.
  for (size_t i = 0; !all && i < rects_.size(); ++i)
    if (RectTransform* r = rects_[i].get(); r && (r->ChangedSinceLayout() || moved(*r))) all = true;
  // Dead references go first, because the loop below dereferences each canvas without a null test.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (!c->gameObject().activeInHierarchy() || c->IsDestroying() || !c->isRootCanvas()) continue;
    if (all || c->PlacementChanged()) c->UpdateLayout();
  }
  if (all) {
    // Rectangles outside any laid-out canvas keep their fields as seen now.
    std::erase_if(rects_, [](const Ref<RectTransform>& r) { return !r; });
    for (const Ref<RectTransform>& r : rects_) r->MarkLaidOut();
    layoutDirty_ = false;
  }
}

void EventSystem::OnFrameStart() {
  LayoutAll();
  for (const auto& e : Input::frameEvents()) Process(e);
}

void EventSystem::OnRender() { LayoutAll(); }

std::vector<Canvas*> EventSystem::CanvasesTopFirst() const {
  struct Item {
    float depth;
    int layer;
    int order;
    size_t index;
    Canvas* canvas;
  };
  std::vector<Item> items;
  size_t index = 0;
  for (Canvas* c : engine_.scene().FindObjectsOfType<Canvas>()) {
    ++index;
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    const Camera* cam = c->camera();
    // A canvas takes part only if its camera is active and sees the canvas's layer.
    if (!cam || !cam->isActiveAndEnabled() || !cam->Sees(c->gameObject().layer())) continue;
    items.push_back(
        {cam->depth, SortingLayers::Order(c->sortingLayerName), c->sortingOrder, index, c});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // All four keys sort in descending order, compared from left to right. With equal depth and
    // layer, order 5 comes before order 2; between equal orders, the canvas found later comes
    // first.
    return std::tie(a.depth, a.layer, a.order, a.index) >
           std::tie(b.depth, b.layer, b.order, b.index);
  });
  std::vector<Canvas*> out;
  for (auto& i : items) out.push_back(i.canvas);
  return out;
}

Graphic* EventSystem::RaycastGraphic(Vector2 screen) const {
  for (Canvas* c : CanvasesTopFirst())
    if (Graphic* g = c->Raycast(screen)) return g;
  return nullptr;
}

GameObject* EventSystem::Raycast(Vector2 screen) const {
  Graphic* g = RaycastGraphic(screen);
  return g ? &g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // A pointer with no stored state counts as being over nothing, and asking does not create an
  // entry for it.
  return it != pointers_.end() && it->second.hovered;
}

// Copies the state as it stood before the event. Process must therefore update `data` along with
// `state` whenever a handler should see the new value, as it does for the press and drag flags.
PointerEventData EventSystem::MakeData(int pointerId, const PointerState& state,
                                       Vector2 position) const {
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = position;
  data.delta = position - state.lastPosition;
  data.pressPosition = state.pressPosition;
  data.pointerPress = state.press;
  data.pointerEnter = state.hovered;
  data.dragging = state.dragging;
  data.eligibleForClick = state.eligibleForClick;
  return data;
}

// Compares whole parent chains, not just the two objects. Moving between two children of one panel
// sends exit to the first child and enter to the second, while the panel gets neither. Both lists
// run from the innermost object outwards.
void EventSystem::UpdateHover(PointerState& state, PointerEventData& data, GameObject* hit) {
  GameObject* old = state.hovered.get();
  if (old == hit) return;
  const auto oldChain = Chain(old), newChain = Chain(hit);
  auto contains = [](const std::vector<GameObject*>& v, GameObject* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  // Held as references because a handler may destroy an object still waiting for its call.
  std::vector<Ref<GameObject>> exits, enters;
  for (GameObject* g : oldChain)
    if (!contains(newChain, g)) exits.emplace_back(g);
  for (GameObject* g : newChain)
    if (!contains(oldChain, g)) enters.emplace_back(g);
  // Stored before any handler runs, so a handler that calls IsPointerOverGameObject gets the new
  // answer.
  state.hovered = hit;
  data.pointerEnter = hit;
  for (auto& g : exits)
    Execute<IPointerExitHandler>(g.get(), [&](auto& h) { h.OnPointerExit(data); });
  for (auto& g : enters)
    Execute<IPointerEnterHandler>(g.get(), [&](auto& h) { h.OnPointerEnter(data); });
}

void EventSystem::Process(const InputEvent& event) {
  // Events that arrive while dispatch is off are dropped, and the stored pointer state stays as it
  // was.
  if (!enabled_) return;
  if (event.type != InputEventType::PointerDown && event.type != InputEventType::PointerMove &&
      event.type != InputEventType::PointerUp)
    return;
  // The first event of a pointer creates its entry. std::map keeps this reference valid even if
  // entries for other pointers are added during dispatch.
  PointerState& state = pointers_[event.pointerId];
  PointerEventData data = MakeData(event.pointerId, state, event.position);
  GameObject* hit = Raycast(event.position);
  data.pointerCurrentRaycast = hit;

  switch (event.type) {
    case InputEventType::PointerDown: {
      UpdateHover(state, data, hit);
      state.down = true;
      state.dragging = false;
      state.eligibleForClick = true;
      state.pressPosition = data.pressPosition = event.position;
      GameObject* press = FindHandler<IPointerDownHandler>(hit);
      GameObject* click = FindHandler<IPointerClickHandler>(hit);
      // Without a down handler up the chain, the click target also serves as the press target, so
      // pointerPress is still set. OnPointerDown goes only to a real down handler.
      state.press = press ? press : click;
      state.click = click;
      // Begin and end events go to this same object, so a drag needs an IDragHandler to start at
      // all.
      state.drag = FindHandler<IDragHandler>(hit);
      data.pointerPress = state.press;
      data.eligibleForClick = true;
      Execute<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(data); });
      break;
    }
    case InputEventType::PointerMove: {
      UpdateHover(state, data, hit);
      if (state.down && state.drag) {
        // Distance is measured from the press, not from the last move. After a press at (100,
        // 100), a move to (106, 107) is about 9.2 pixels and starts nothing; (106, 108) is exactly
        // 10 and sends begin, then drag, for the same event.
        if (!state.dragging &&
            Vector2::Distance(event.position, state.pressPosition) >= kDragThreshold) {
          state.dragging = data.dragging = true;
          state.eligibleForClick = data.eligibleForClick = false;
          Execute<IBeginDragHandler>(state.drag.get(), [&](auto& h) { h.OnBeginDrag(data); });
        }
        if (state.dragging)
          Execute<IDragHandler>(state.drag.get(), [&](auto& h) { h.OnDrag(data); });
      }
      break;
    }
    case InputEventType::PointerUp: {
      UpdateHover(state, data, hit);
      Execute<IPointerUpHandler>(state.press.get(), [&](auto& h) { h.OnPointerUp(data); });
      // The handler is looked up again from the object under the release, so letting go over
      // another child of the same button still clicks it, while letting go elsewhere does not.
      // Starting a drag has already cleared the eligibility.
      if (state.eligibleForClick && state.click &&
          FindHandler<IPointerClickHandler>(hit) == state.click.get())
        Execute<IPointerClickHandler>(state.click.get(), [&](auto& h) { h.OnPointerClick(data); });
      if (state.dragging)
        Execute<IEndDragHandler>(state.drag.get(), [&](auto& h) { h.OnEndDrag(data); });
      // Cleared only after the up, click and end-drag calls, which still need these targets.
      state.down = state.dragging = state.eligibleForClick = false;
      state.press.reset();
      state.click.reset();
      state.drag.reset();
      // A lifted finger no longer hovers anything.
      if (event.isTouch) {
        // Sends the exit events while the state still exists. The return then skips the write to
        // lastPosition below, which would touch the erased entry.
        UpdateHover(state, data, nullptr);
        pointers_.erase(event.pointerId);
        return;
      }
      break;
    }
    default:
      break;
  }
  state.lastPosition = event.position;
}

}  // namespace platform
