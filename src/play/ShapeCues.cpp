/*
 * Finds the objects in a level tree that need a cue and hangs outline shapes on them as child
 * objects. Mark walks the tree, asks KindOf about each object and collects the hits; only then
 * does AddMark build each mark, sized from the object's collider and sorted above its renderers.
 * AddOutline and AddBadge make the parts, each a ShapeRenderer on its own child object. A child
 * named kMarkName shows that an object is already done, so a second call on the same tree does not
 * mark it again.
 */
#include "play/ShapeCues.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SortingLayers.h"
#include "play/ZorProtect.h"
#include "play/ZorTargetEnemy.h"
#include "play/ZorTargetItem.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::ShapeKind;
using platform::ShapeRenderer;
using platform::Vector2;

// Mark sizes in world units: the outline's two strokes and the badge's diameter.
constexpr float kDarkStroke = 0.09f;
constexpr float kLightStroke = 0.04f;
constexpr float kBadge = 0.26f;
// The smallest mark, for objects whose collider is tiny or missing.
constexpr float kMinExtent = 0.5f;

bool IsVillainType(ZorTargetItemType type) {
  return type == ZorTargetItemType::Villain || type == ZorTargetItemType::VillainBody;
}

// The object's collider bounds in its local space: centre and size.
bool LocalBounds(const GameObject& go, Vector2& center, Vector2& size) {
  // Starts as an inside-out box, so the first point added sets both corners. If nothing is added,
  // lo stays above hi, which is how a missing or empty collider is recognised below.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  auto add = [&](Vector2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  // One collider is measured, looked for in the order box, circle, polygon; further colliders on
  // the object do not widen the bounds.
  if (auto* box = go.GetComponent<platform::BoxCollider2D>()) {
    const Vector2 h = box->size() * 0.5f, o = box->offset();
    add({o.x - h.x, o.y - h.y});
    add({o.x + h.x, o.y + h.y});
  } else if (auto* circle = go.GetComponent<platform::CircleCollider2D>()) {
    const float r = circle->radius();
    const Vector2 o = circle->offset();
    add({o.x - r, o.y - r});
    add({o.x + r, o.y + r});
  } else if (auto* polygon = go.GetComponent<platform::PolygonCollider2D>()) {
    for (int i = 0; i < polygon->pathCount(); ++i)
      for (const Vector2 p : polygon->GetPath(i)) add(p + polygon->offset());
  }
  // Returns before writing the outputs, so the caller's default centre and size stay in force.
  if (lo.x > hi.x) return false;
  center = (lo + hi) * 0.5f;
  size = hi - lo;
  return true;
}

ShapeRenderer* AddShape(GameObject& mark, const char* name, const std::string& layer, int order) {
  auto* go = mark.AddChild(std::make_unique<GameObject>(name));
  auto* shape = go->AddComponent<ShapeRenderer>();
  shape->sortingLayerName = layer;
  shape->sortingOrder = order;
  return shape;
}

// An outline drawn twice: a wide dark stroke under a narrow light one.
void AddOutline(GameObject& mark, ShapeKind kind, Vector2 size, std::vector<Vector2> points,
                const std::string& layer, int order) {
  // The dark stroke is the wider one and gets the lower order, so 0.025 units of it show on either
  // side of the light stroke.
  const float widths[] = {kDarkStroke, kLightStroke};
  const Color colors[] = {Color{0.07f, 0.07f, 0.09f, 1}, Color::White()};
  for (int i = 0; i < 2; ++i) {
    auto* s = AddShape(mark, i == 0 ? "OutlineDark" : "OutlineLight", layer, order + i);
    s->shape = kind;
    s->size = size;
    s->points = points;
    s->cornerRadius = std::min(size.x, size.y) * 0.2f;
    s->filled = false;
    s->outlineWidth = widths[i];
    s->outlineColor = colors[i];
  }
}

// A small filled symbol with a dark rim, centred at `at`.
void AddBadge(GameObject& mark, std::vector<Vector2> points, Vector2 at, const std::string& layer,
              int order) {
  // The badge is its own child so that its points can be given around zero and the whole symbol
  // placed at `at`.
  auto* go = mark.AddChild(std::make_unique<GameObject>("Badge"));
  go->transform().setLocalPosition({at.x, at.y, 0});
  auto* rim = go->AddComponent<ShapeRenderer>();
  rim->sortingLayerName = layer;
  rim->sortingOrder = order;
  rim->shape = ShapeKind::Polygon;
  rim->points = std::move(points);
  rim->color = Color::White();
  rim->outlineColor = Color{0.07f, 0.07f, 0.09f, 1};
  rim->outlineWidth = kLightStroke;
}

void AddMark(GameObject& go, ShapeCues::Kind kind) {
  // These defaults stand when the object has no usable collider: a mark at the object's origin
  // with an extent of 0.5 * 1.2 = 0.6. A collider of 1.0 by 0.6 gives 1.2, since the longer side
  // counts.
  Vector2 center{0, 0}, size{kMinExtent, kMinExtent};
  LocalBounds(go, center, size);
  // The mark sits a little outside the object.
  const float extent = std::max(kMinExtent, std::max(size.x, size.y)) * 1.2f;
  // Drawn over the object's own art: its front-most layer and a later order.
  std::string layer = "Default";
  int order = 0;
  bool found = false;
  for (auto* r : go.GetComponentsInChildren<platform::Renderer>(true)) {
    const int rank = platform::SortingLayers::Order(r->sortingLayerName);
    // A higher layer wins whatever its order; within the same layer the higher order wins. The
    // first renderer is taken unconditionally, so the "Default" start value does not compete with
    // the real ones.
    if (!found || rank > platform::SortingLayers::Order(layer) ||
        (r->sortingLayerName == layer && r->sortingOrder > order)) {
      layer = r->sortingLayerName;
      order = r->sortingOrder;
      found = true;
    }
  }
  // Outlines take this order and the next one, and badges take order + 2, which keeps a badge
  // above its outline. This has to follow the scan, which looks for the highest order in the
  // object's own art.
  order += 10;
  auto* mark = go.AddChild(std::make_unique<GameObject>(ShapeCues::kMarkName));
  mark->transform().setLocalPosition({center.x, center.y, 0});
  const float h = extent * 0.5f, b = kBadge * 0.5f;
  switch (kind) {
    case ShapeCues::Kind::Target: {
      AddOutline(*mark, ShapeKind::Circle, {extent, extent}, {}, layer, order);
      // Four sight ticks across the ring.
      for (int i = 0; i < 4; ++i) {
        const Vector2 d = i == 0   ? Vector2{1, 0}
                          : i == 1 ? Vector2{-1, 0}
                          : i == 2 ? Vector2{0, 1}
                                   : Vector2{0, -1};
        // The tick's direction turned by a quarter, used to give the tick its width.
        const Vector2 n{-d.y, d.x};
        // Each tick is a thin rectangle straddling the ring. With an extent of 1.2, h is 0.6, so
        // it runs from 0.48 to 0.72 and is 0.07 wide.
        const float w = 0.035f, in = h - 0.12f, out = h + 0.12f;
        AddOutline(*mark, ShapeKind::Polygon, {},
                   {d * in + n * w, d * out + n * w, d * out - n * w, d * in - n * w}, layer,
                   order);
      }
      break;
    }
    case ShapeCues::Kind::Protected:
      AddOutline(*mark, ShapeKind::RoundedRectangle, {extent, extent}, {}, layer, order);
      // A shield at the upper right corner.
      AddBadge(*mark, {{-b, b}, {b, b}, {b, 0}, {0, -b * 1.2f}, {-b, 0}}, {h, h}, layer, order + 2);
      break;
    case ShapeCues::Kind::Villain: {
      // The apex is raised a little above the box: for h = 0.6 it lies at 0.69, over a base at
      // -0.6 that reaches 0.66 to each side.
      const float top = h * 1.15f;
      AddOutline(*mark, ShapeKind::Polygon, {}, {{0, top}, {h * 1.1f, -h}, {-h * 1.1f, -h}}, layer,
                 order);
      // A bar badge (a "no" sign) at the apex.
      AddBadge(*mark, {{-b, b * 0.45f}, {b, b * 0.45f}, {b, -b * 0.45f}, {-b, -b * 0.45f}},
               {0, top}, layer, order + 2);
      break;
    }
  }
}

}  // namespace

bool ShapeCues::KindOf(const GameObject& go, Kind& kind) {
  if (auto* item = go.GetComponent<ZorTargetItem>()) {
    // An item component settles the question here: a star or an item of type None gets no mark,
    // even if the object also carries an enemy or protect component.
    if (item->IsStar() || item->targetType == ZorTargetItemType::None) return false;
    kind = IsVillainType(item->targetType) ? Kind::Villain : Kind::Target;
    return true;
  }
  if (go.GetComponent<ZorTargetEnemy>()) {
    kind = Kind::Villain;
    return true;
  }
  if (go.GetComponent<ZorProtect>()) {
    kind = Kind::Protected;
    return true;
  }
  return false;
}

// Walks the tree with an explicit stack and adds the marks after the walk, so the child lists do
// not change while they are being read.
int ShapeCues::Mark(GameObject& root) {
  std::vector<std::pair<GameObject*, Kind>> found;
  // Objects to visit, with whether a villain holds them (a villain's body gets no second mark).
  std::vector<std::pair<GameObject*, bool>> stack{{&root, false}};
  while (!stack.empty()) {
    auto [go, inVillain] = stack.back();
    stack.pop_back();
    Kind kind;
    // KindOf has to come first, because `kind` is unset when it returns false. Targets and
    // protected objects below a villain are still marked; only a nested villain is dropped.
    const bool marked = KindOf(*go, kind) && !(inVillain && kind == Kind::Villain);
    if (marked && !go->FindChild(kMarkName)) found.push_back({go, kind});
    // Uses `marked`, not whether a mark is added now, so a villain marked by an earlier call still
    // keeps its body parts from getting their own.
    const bool villain = inVillain || (marked && kind == Kind::Villain);
    for (const auto& child : go->children())
      if (child->name() != kMarkName) stack.push_back({child.get(), villain});
  }
  for (auto& [go, kind] : found) AddMark(*go, kind);
  return static_cast<int>(found.size());
}
