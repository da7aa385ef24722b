/*
 * Strokes the neighbouring LineRenderer's points in layers, each covering the last: the full-width
 * edge with its round ends, the narrower blade, then the hilt. The hilt sits at the point of the
 * line closest to the points' own origin. Fewer than two points draw nothing.
 */
#include "play/InkBlade.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/LineRenderer.h"

using platform::Vector2;

PLATFORM_REGISTER_COMPONENT(InkBlade);

void InkBlade::Draw(platform::DrawContext& context) {
  const auto* line = gameObject().GetComponent<platform::LineRenderer>();
  if (!line || line->positionCount() < 2) return;
  std::vector<Vector2> points;
  points.reserve(line->positions.size());
  for (const auto& p : line->positions) points.emplace_back(p.x, p.y);
  const float width = line->startWidth;

  context.StrokePolyline(points, width, edgeColor);
  context.FillCircle(points.front(), width * 0.5f, edgeColor);
  context.FillCircle(points.back(), width * 0.5f, edgeColor);
  // With width 10 and a share of 0.45 the blade is 4.5 wide, leaving 2.75 of edge on either side.
  context.StrokePolyline(points, width * bladeShare, bladeColor);

  // The hilt: across the segment nearest the hand.
  size_t nearest = 0;
  float best = std::numeric_limits<float>::max();
  Vector2 at;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], d = points[i + 1] - a;
    const float len2 = Vector2::Dot(d, d);
    // Projects the origin onto the segment, clamped to its ends: a = (-1, 0), d = (4, 0) gives t =
    // 4 / 16 = 0.25 and q = (0, 0). A zero-length segment uses its start, which avoids dividing by
    // zero.
    const float t = len2 > 0 ? std::clamp(-Vector2::Dot(a, d) / len2, 0.0f, 1.0f) : 0.0f;
    const Vector2 q = a + d * t;
    if (q.sqrMagnitude() < best) {
      best = q.sqrMagnitude();
      nearest = i;
      at = q;
    }
  }
  const Vector2 dir = (points[nearest + 1] - points[nearest]).normalized();
  const Vector2 across{-dir.y, dir.x};
  const Vector2 guard[2] = {at - across * (width * 1.6f), at + across * (width * 1.6f)};
  context.StrokePolyline(guard, width * 0.9f, edgeColor);
  context.StrokePolyline(guard, width * 0.45f, hiltColor);
}
