/*
 * Draws a polyline as triangles in up to three layers: the body, then edge strips over it, then a
 * bar across it. DrawGraphic chooses the layers and guarantees the two points that DrawLine needs.
 * The body and the edges are each gathered into one vertex and index list and sent in a single
 * call, while the bar goes out as a stroke. All geometry is in the graphic's local units; pixels
 * matter only for deciding on discs and their smoothness.
 */
#include "platform/ui/UILineRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/assets/ComponentReflection.h"
#include "platform/render/DrawContext.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(UILineRenderer);

void UILineRenderer::DrawLine(DrawContext& context, float width, Color c) const {
  // Distance along the line of each point, then a width per point (narrowing near both ends
  // when tapered).
  std::vector<float> along(points.size(), 0.0f);
  for (size_t i = 1; i < points.size(); ++i)
    along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
  // Needs at least one point, which DrawGraphic ensures.
  const float total = along.back();
  const bool tapered = taper < 1.0f && taperLength > 0.0f;
  auto halfAt = [&](size_t i) {
    if (!tapered) return width * 0.5f;
    // With width 10, taper 0.4 and taperLength 60, a point 30 units from the nearer end has k =
    // 0.5 and a half width of 5 * 0.7 = 3.5. Widths exist only at points; a segment runs straight
    // between its two.
    const float fromEnd = std::min(along[i], total - along[i]);
    const float k = std::clamp(fromEnd / taperLength, 0.0f, 1.0f);
    return width * 0.5f * (taper + (1.0f - taper) * k);
  };
  // One batch: a quad per segment and a disc at every joint (and at the ends when round).
  std::vector<Vector2> xy;
  std::vector<int> index;
  xy.reserve(points.size() * 16);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], b = points[i + 1];
    const Vector2 d = (b - a).normalized();
    // Coinciding points give no direction to build a normal from.
    if (d == Vector2{}) continue;
    const Vector2 n{-d.y, d.x};
    const float wa = halfAt(i), wb = halfAt(i + 1);
    const int base = static_cast<int>(xy.size());
    xy.insert(xy.end(), {a + n * wa, a - n * wa, b - n * wb, b + n * wb});
    index.insert(index.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  const float pixels = width * 0.5f * context.pixelsPerUnit();
  // Discs are left out when the untapered half width is under 1.5 pixels; above that, a half width
  // of 12.7 pixels gives 12 slices.
  if (pixels >= 1.5f) {
    const int seg = std::clamp(static_cast<int>(pixels), 6, 20);
    for (size_t i = 0; i < points.size(); ++i) {
      const bool end = i == 0 || i + 1 == points.size();
      if (end && !roundEnds) continue;
      const float r = halfAt(i);
      const int centre = static_cast<int>(xy.size());
      xy.push_back(points[i]);
      for (int k = 0; k < seg; ++k) {
        const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / seg;
        xy.push_back(points[i] + Vector2{std::cos(t), std::sin(t)} * r);
        // The modulo closes the fan: with 6 slices, the last one joins rim point 5 to rim point 0.
        index.insert(index.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % seg});
      }
    }
  }
  context.DrawTriangles(xy, {}, {}, index, nullptr, c);
}

void UILineRenderer::DrawEdges(DrawContext& context) const {
  // A thin strip along each side of every segment, inside the line's width.
  std::vector<Vector2> xy;
  std::vector<int> index;
  // A thickness of 10 with edgeWidth 3 gives strips from 5 to 2 units off the centre line; the
  // clamp stops wider edges at the centre.
  const float outer = lineThickness * 0.5f, inner = std::max(0.0f, outer - edgeWidth);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], b = points[i + 1];
    const Vector2 d = (b - a).normalized();
    if (d == Vector2{}) continue;
    const Vector2 n{-d.y, d.x};
    for (float side : {1.0f, -1.0f}) {
      const int base = static_cast<int>(xy.size());
      xy.insert(xy.end(), {a + n * (side * outer), a + n * (side * inner), b + n * (side * inner),
                           b + n * (side * outer)});
      index.insert(index.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  context.DrawTriangles(xy, {}, {}, index, nullptr, edgeColor);
}

void UILineRenderer::DrawCross(DrawContext& context) const {
  // Starting from the squared limit means that only points within crossLength qualify. On a tie,
  // as at a shared joint, the later segment wins and sets the bar's direction.
  float best = crossLength * crossLength;
  Vector2 at, dir;
  bool found = false;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], d = points[i + 1] - a;
    const float len2 = Vector2::Dot(d, d);
    if (len2 <= 0) continue;
    // Projects crossAt onto the segment: from (0,0) to (10,0) with crossAt (4,3), t is 40 / 100 =
    // 0.4, so q is (4,0) at squared distance 9.
    const float t = std::clamp(Vector2::Dot(crossAt - a, d) / len2, 0.0f, 1.0f);
    const Vector2 q = a + d * t;
    if ((q - crossAt).sqrMagnitude() <= best) {
      best = (q - crossAt).sqrMagnitude();
      at = q;
      dir = d.normalized();
      found = true;
    }
  }
  if (!found) return;
  const Vector2 across{-dir.y, dir.x};
  // For thickness 10 the bar is 32 units long and 8 thick.
  const Vector2 bar[2] = {at - across * (lineThickness * 1.6f),
                          at + across * (lineThickness * 1.6f)};
  context.StrokePolyline(bar, lineThickness * 0.8f, crossColor);
}

void UILineRenderer::DrawGraphic(DrawContext& context) {
  if (points.size() < 2) return;
  DrawLine(context, lineThickness, color);
  if (edgeColor.a > 0.0f && edgeWidth > 0.0f) DrawEdges(context);
  if (showCross) DrawCross(context);
}

}  // namespace platform
