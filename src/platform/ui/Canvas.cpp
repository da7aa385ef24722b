/*
 * Sizes and places a canvas for its camera, draws the object tree below it and finds the graphic
 * under a screen point. UpdateLayout fits a root screen-space canvas to the camera's view, using
 * size and scaleFactor. Draw and Raycast then walk the same tree in the same order, so the graphic
 * drawn last is also the one that is hit.
 */
#include "platform/ui/Canvas.h"

#include <optional>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

PLATFORM_ENUM_NAMES(platform::CanvasRenderMode, "ScreenSpaceCamera", "WorldSpace");

namespace platform {

PLATFORM_REGISTER_COMPONENT(Canvas);

// An assigned camera wins, then the one found earlier by name, then a new search by name, and
// finally the main camera. The found camera is kept while it is enabled and active, so a changed
// `cameraName` has no effect until then.
Camera* Canvas::camera() const {
  if (worldCamera) return worldCamera.get();
  if (foundCamera_ && foundCamera_->isActiveAndEnabled()) return foundCamera_.get();
  if (!cameraName.empty())
    if (GameObject* holder = GameObject::Find(cameraName))
      if (Camera* c = holder->GetComponent<Camera>()) {
        foundCamera_ = c;
        return c;
      }
  return Camera::main();
}

// Walks to the top without stopping at the first canvas, so the outermost one is returned, or this
// canvas if none lies above.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>()) root = c;
  return root;
}

// Canvas units per world unit. An orthographicSize of 5 with aspect 2 shows 20 world units, so a
// canvas 2000 wide gives 100. In world space it is the inverse of the scale: 0.01 gives 100.
float Canvas::scaleFactor() const {
  if (renderMode == CanvasRenderMode::WorldSpace) {
    const Vector2 s = transform().lossyScale();
    return s.x != 0 ? 1.0f / s.x : 1.0f;
  }
  const Camera* cam = camera();
  if (!cam) return 128.0f;
  const float worldWidth = 2 * cam->orthographicSize * cam->aspect();
  return worldWidth > 0 ? size().x / worldWidth : 128.0f;
}

Vector2 Canvas::size() const {
  if (renderMode == CanvasRenderMode::WorldSpace) {
    auto* r = gameObject().GetComponent<RectTransform>();
    return r ? r->sizeDelta : Vector2{};
  }
  const Camera* cam = camera();
  // With a 1920 by 1080 reference, aspect 2 gives 2160 by 1080 and aspect 1.5 gives 1920 by 1280,
  // so the reference area always fits.
  const float referenceAspect = referenceWidth / referenceHeight;
  const float aspect = cam ? cam->aspect() : referenceAspect;
  // Expands the reference in one direction: taller on a narrower screen, wider on a wider one.
  if (aspect > referenceAspect) return {referenceHeight * aspect, referenceHeight};
  return {referenceWidth, referenceWidth / aspect};
}

void Canvas::Awake() {
  if (EventSystem* events = EventSystem::current()) events->Track(*this);
  UpdateLayout();
}

// Collects the values the layout depends on; the camera's values keep their defaults when there is
// no camera.
Canvas::Placement Canvas::CurrentPlacement() const {
  Placement p;
  p.camera = camera();
  if (p.camera) {
    p.cameraPosition = p.camera->transform().position();
    p.orthographicSize = p.camera->orthographicSize;
    p.aspect = p.camera->aspect();
  }
  p.renderMode = renderMode;
  p.planeDistance = planeDistance;
  p.referenceWidth = referenceWidth;
  p.referenceHeight = referenceHeight;
  p.root = isRootCanvas();
  p.position = transform().position();
  p.scale = transform().localScale();
  p.rotation = transform().rotation();
  return p;
}

void Canvas::UpdateLayout() {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera && isRootCanvas()) {
    if (Camera* cam = camera()) {
      const Vector3 c = cam->transform().position();
      // Centres the canvas on the camera, `planeDistance` further along z.
      transform().setPosition({c.x, c.y, c.z + planeDistance});
      transform().setRotation(0);
      // Shrinks canvas units to world units: at a scaleFactor of 100, 2000 units span 20 world
      // units, the width of the view.
      const float s = 1.0f / scaleFactor();
      transform().setLocalScale({s, s, 1});
    }
    // The centred pivot makes the rect extend equally around the camera position set above. Nested
    // and world-space canvases keep their own rect.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size();
  }
  rt->ApplyLayout();
  // Recorded last so that it includes the position and scale just written.
  placed_ = CurrentPlacement();
}

bool Canvas::IsDrawnBy(const Camera& cam) const {
  // A nested canvas is drawn by its root's walk through the children; accepting it here as well
  // would draw it twice.
  if (!isRootCanvas()) return false;
  return renderMode == CanvasRenderMode::WorldSpace || camera() == &cam;
}

void Canvas::Draw(DrawContext& context) { DrawNode(gameObject(), context); }

// Draws an object's own graphics before its children, so children appear on top. Every alpha and
// clip pushed here also covers the subtree and must be popped on each way out.
void Canvas::DrawNode(GameObject& object, DrawContext& context) {
  if (!object.activeInHierarchy()) return;
  int alphas = 0, clips = 0;
  for (auto* group : object.GetComponents<CanvasGroup>())
    if (group->enabled()) {
      context.PushAlpha(group->alpha);
      ++alphas;
    }
  // A fully transparent subtree draws nothing.
  if (alphas > 0 && context.alpha() <= 0.0f) {
    while (alphas-- > 0) context.PopAlpha();
    return;
  }
  const Matrix2D world = object.transform().localToWorldMatrix();
  if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled())
    if (auto* rt = object.GetComponent<RectTransform>()) {
      // The clip rect is in the object's own space, so the transform has to be set before it is
      // pushed.
      context.SetTransform(world);
      const UIRect r = rt->rect();
      context.PushClip(r.min(), r.max());
      ++clips;
    }
  for (auto* graphic : object.GetComponents<Graphic>())
    if (graphic->enabled()) {
      context.SetTransform(world);
      context.SetTint(graphic->tint);
      graphic->DrawGraphic(context);
      // Resets the tint so that it does not carry over to whatever is drawn next.
      context.SetTint(Color::White());
    }
  for (auto& child : object.children()) DrawNode(*child, context);
  while (clips-- > 0) context.PopClip();
  while (alphas-- > 0) context.PopAlpha();
}

Graphic* Canvas::Raycast(Vector2 screen) const {
  const Camera* cam = camera();
  if (!cam || !gameObject().activeInHierarchy()) return nullptr;
  Graphic* hit = nullptr;
  // One world point for the whole tree.
  RaycastNode(gameObject(), cam->ScreenToWorldPoint({screen.x, screen.y, 0}), hit);
  return hit;
}

// Each match overwrites `hit`, so the last one in drawing order, the topmost, remains. A point
// outside an enabled mask's rect rules out the whole subtree. Without a mask, children are tested
// even where they reach beyond their parent.
void Canvas::RaycastNode(GameObject& object, Vector3 world, Graphic*& hit) const {
  if (!object.activeInHierarchy()) return;
  // The point in the object's own space, worked out only for an object that tests it (a mask
  // or a graphic taking hits): most objects of a tree only hold others.
  std::optional<Vector2> local;
  auto localPoint = [&] {
    if (!local) local = object.transform().worldToLocalMatrix().MultiplyPoint(world);
    return *local;
  };
  if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled())
    if (auto* rt = object.GetComponent<RectTransform>(); rt && !rt->rect().Contains(localPoint()))
      return;
  for (const auto& c : object.components()) {
    auto* graphic = ComponentCast<Graphic>::From(c.get());
    if (!graphic || c->IsDestroying()) continue;
    // The plain flags come first, so the local point is not computed for graphics that take no
    // hits.
    if (graphic->enabled() && graphic->raycastTarget && graphic->HitTest(localPoint()) &&
        CanvasGroup::AllowsRaycasts(object))
      hit = graphic;
  }
  for (auto& child : object.children()) RaycastNode(*child, world, hit);
}

}  // namespace platform
