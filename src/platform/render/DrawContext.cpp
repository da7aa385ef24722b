/*
 * Turns shapes given in local units into coloured pixel-space triangles for a render backend.
 * SetTransform fixes the mapping for the shapes that follow, while the alpha and clip stacks hold
 * values already combined with their outer levels, so only the top entry is read. Rounded
 * rectangles, circles and polygons are first offered to the backend's own polygon fill and become
 * triangles only if it declines; outlines are built as triangles. Shapes share one scratch vertex
 * buffer, which each overwrites before Submit sends it on.
 */
#include "platform/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise with y
// up, zero when the points are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum; j starts at the last point so that the closing edge is counted. Positive means
// counter-clockwise with y up.
float SignedArea(std::span<const Vector2> p) {
  float area = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    area += p[j].x * p[i].y - p[i].x * p[j].y;
  return area * 0.5f;
}

// Expects a counter-clockwise triangle. Points on an edge or corner count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

// Until the first SetTransform, shapes are taken in world units. The backend is held by reference
// and the camera by pointer, so the backend must outlive the context.
DrawContext::DrawContext(RenderBackend& backend, const Matrix2D& worldToPixel, int width,
                         int height, const Camera* camera)
    : backend_(backend),
      worldToPixel_(worldToPixel),
      localToPixel_(worldToPixel),
      width_(width),
      height_(height),
      camera_(camera) {}

// The product is kept because every vertex needs it. Clips already pushed are stored in pixels and
// do not move with the new transform.
void DrawContext::SetTransform(const Matrix2D& localToWorld) {
  localToWorld_ = localToWorld;
  localToPixel_ = worldToPixel_ * localToWorld;
}

// Averages the pixel lengths of the two local axes, so rotation does not change it: scales of 100
// and 50 give 75.
float DrawContext::pixelsPerUnit() const {
  const Matrix2D& m = localToPixel_;
  return 0.5f * (std::hypot(m.a, m.b) + std::hypot(m.c, m.d));
}

// Stores the running product, so 0.5 pushed inside 0.5 leaves 0.25 on top.
void DrawContext::PushAlpha(float alpha) { alphaStack_.push_back(alphaStack_.back() * alpha); }

// The bottom entry of 1 stays, since alpha() reads the top without checking for an empty stack.
void DrawContext::PopAlpha() {
  if (alphaStack_.size() > 1) alphaStack_.pop_back();
}

void DrawContext::PushClip(Vector2 localMin, Vector2 localMax) {
  // Under rotation any corner can be the outermost, so all four are mapped. The clip is their
  // upright bounding box, which can be larger than the rotated rectangle.
  Vector2 corners[4] = {
      localToPixel_.MultiplyPoint(localMin), localToPixel_.MultiplyPoint({localMax.x, localMin.y}),
      localToPixel_.MultiplyPoint(localMax), localToPixel_.MultiplyPoint({localMin.x, localMax.y})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // Rounds outwards to keep partly covered pixels: 10.2 to 19.5 becomes 10 to 20.
  int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
  int ix1 = static_cast<int>(std::ceil(x1)), iy1 = static_cast<int>(std::ceil(y1));
  if (const auto& outer = clipStack_.back()) {
    ix0 = std::max(ix0, outer->x);
    iy0 = std::max(iy0, outer->y);
    ix1 = std::min(ix1, outer->x + outer->width);
    iy1 = std::min(iy1, outer->y + outer->height);
  }
  // Clips that do not overlap would give a negative size; as 0 they stay on the stack for their
  // PopClip, and FillPixels and Submit draw nothing under them.
  PixelRect rect{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
  clipStack_.push_back(rect);
  backend_.SetClip(rect);
}

void DrawContext::PopClip() {
  // The bottom entry means no clip and must stay, because drawing reads the top unchecked.
  if (clipStack_.size() <= 1) return;
  clipStack_.pop_back();
  backend_.SetClip(clipStack_.back());
}

// One segment per two pixels of radius, within 8 to 96: a radius of 40 pixels gives 20 segments,
// one of 4 pixels gives 8.
int DrawContext::SegmentsFor(float radius) const {
  const float px = std::abs(radius) * pixelsPerUnit();
  return std::clamp(static_cast<int>(std::ceil(px * 0.5f)), 8, 96);
}

bool DrawContext::Hidden(Vector2 pixelMin, Vector2 pixelMax) const {
  float x0 = 0, y0 = 0, x1 = static_cast<float>(width_), y1 = static_cast<float>(height_);
  if (const auto& clip = clipStack_.back()) {
    x0 = std::max(x0, static_cast<float>(clip->x));
    y0 = std::max(y0, static_cast<float>(clip->y));
    x1 = std::min(x1, static_cast<float>(clip->x + clip->width));
    y1 = std::min(y1, static_cast<float>(clip->y + clip->height));
  }
  // A pixel of slack for the rounding of edges.
  return pixelMax.x < x0 - 1 || pixelMin.x > x1 + 1 || pixelMax.y < y0 - 1 || pixelMin.y > y1 + 1;
}

RenderVertex DrawContext::Vertex(Vector2 local, Color color, Vector2 uv) const {
  return {localToPixel_.MultiplyPoint(local), Apply(color), uv};
}

// The vertices are already in pixels with their final colours. Only geometry that reaches the
// backend is counted as a draw call.
void DrawContext::Submit(const Texture2D* texture, std::vector<RenderVertex>& vertices,
                         std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  if (const auto& clip = clipStack_.back(); clip && (clip->width <= 0 || clip->height <= 0)) return;
  ++drawCalls_;
  backend_.DrawGeometry(texture, vertices, indices);
}

void DrawContext::FillRect(Vector2 min, Vector2 max, Color color) {
  scratch_ = {Vertex(min, color), Vertex({max.x, min.y}, color), Vertex(max, color),
              Vertex({min.x, max.y}, color)};
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  Submit(nullptr, scratch_, kQuad);
}

std::vector<Vector2> DrawContext::RoundedRectPoints(Vector2 min, Vector2 max, float radius,
                                                    int segmentsPerCorner) {
  // The radius is held to half the shorter side so that corners cannot overlap: a 10 by 4 box
  // asked for radius 3 gets 2. Needs max at or beyond min on both axes, as std::clamp requires an
  // ordered range.
  const float r = std::clamp(radius, 0.0f, 0.5f * std::min(max.x - min.x, max.y - min.y));
  if (r <= 0) return {min, {max.x, min.y}, max, {min.x, max.y}};
  const int n = std::max(1, segmentsPerCorner);
  const Vector2 centres[4] = {{max.x - r, min.y + r},
                              {max.x - r, max.y - r},
                              {min.x + r, max.y - r},
                              {min.x + r, min.y + r}};
  std::vector<Vector2> out;
  out.reserve(4 * (n + 1));
  for (int corner = 0; corner < 4; ++corner) {
    // Starts at -90 degrees for the bottom-right corner and adds 90 per corner, in the order of
    // the centres above.
    const float start =
        -0.5f * std::numbers::pi_v<float> + corner * 0.5f * std::numbers::pi_v<float>;
    // Both ends of the arc are included, so n = 2 gives 3 points per corner and 12 in all; the
    // straight sides are the gaps between arcs.
    for (int i = 0; i <= n; ++i) {
      const float a = start + 0.5f * std::numbers::pi_v<float> * i / n;
      out.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
  return out;
}

void DrawContext::FillRoundedRect(Vector2 min, Vector2 max, float radius, Color color) {
  auto points = RoundedRectPoints(min, max, radius, std::max(2, SegmentsFor(radius) / 4));
  FillPolygon(points, color);
}

// True means nothing is left to draw, which includes an empty clip; callers build triangles only
// on false.
bool DrawContext::FillPixels(std::span<const Vector2> local, Color color) {
  if (const auto& clip = clipStack_.back(); clip && (clip->width <= 0 || clip->height <= 0))
    return true;
  pixels_.clear();
  for (const Vector2& p : local) pixels_.push_back(localToPixel_.MultiplyPoint(p));
  if (!backend_.FillPolygon(pixels_, Apply(color))) return false;
  ++drawCalls_;
  return true;
}

void DrawContext::FillCircle(Vector2 center, float radius, Color color) {
  {
    const Matrix2D& m = localToPixel_;
    const Vector2 c = m.MultiplyPoint(center);
    // The root of the summed squares is never less than the matrix's largest stretch, so this box
    // encloses the circle under rotation and skew too. At an even scale of 100 it allows about 141
    // pixels per unit.
    const float reach = std::abs(radius) * std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d);
    if (!std::isfinite(reach) || Hidden({c.x - reach, c.y - reach}, {c.x + reach, c.y + reach}))
      return;
  }
  const int n = SegmentsFor(radius);
  {
    std::vector<Vector2>& ring = ring_;
    ring.clear();
    for (int i = 0; i < n; ++i) {
      const float a = 2 * std::numbers::pi_v<float> * i / n;
      ring.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    if (FillPixels(ring, color)) return;
  }
  // Fallback fan: the centre is vertex 0 and the ring follows from 1. The modulo closes it, so
  // with n = 8 the last triangle is 0, 8, 1.
  scratch_.clear();
  scratch_.push_back(Vertex(center, color));
  std::vector<int> indices;
  indices.reserve(n * 3);
  for (int i = 0; i < n; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * i / n;
    scratch_.push_back(
        Vertex({center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, color));
    indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  Submit(nullptr, scratch_, indices);
}

// Cuts off one convex corner at a time until a triangle is left, giving n - 2 triangles for a
// simple polygon. The indices refer to the caller's points even when the ring is walked backwards.
std::vector<int> DrawContext::Triangulate(std::span<const Vector2> points) {
  const int n = static_cast<int>(points.size());
  std::vector<int> out;
  if (n < 3) return out;
  std::vector<int> v(n);
  // Ear clipping walks a counter-clockwise ring.
  if (SignedArea(points) >= 0)
    for (int i = 0; i < n; ++i) v[i] = i;
  else
    for (int i = 0; i < n; ++i) v[i] = n - 1 - i;
  int guard = 0;
  while (v.size() > 3 && guard++ < 4 * n * n) {
    const int m = static_cast<int>(v.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      const int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
      const Vector2 a = points[ia], b = points[ib], c = points[ic];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
      // A corner can be cut only if no other ring point lies in its triangle; otherwise the cut
      // would leave the polygon.
      bool inside = false;
      for (int k = 0; k < m && !inside; ++k) {
        const int ik = v[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        inside = InTriangle(points[ik], a, b, c);
      }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      // Erasing shifts the positions and makes m stale, so the scan must stop here and start again
      // on the smaller ring.
      v.erase(v.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) {
      // Degenerate input (crossings, repeated points): finish with a fan so something shows.
      for (size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
      return out;
    }
  }
  if (v.size() == 3) out.insert(out.end(), {v[0], v[1], v[2]});
  return out;
}

void DrawContext::FillPolygon(std::span<const Vector2> points, Color color) {
  if (points.size() < 3) return;
  if (FillPixels(points, color)) return;
  const auto indices = Triangulate(points);
  // Vertices go in the order of the points, so the triangulation's indices fit without remapping.
  scratch_.clear();
  for (auto p : points) scratch_.push_back(Vertex(p, color));
  Submit(nullptr, scratch_, indices);
}

void DrawContext::StrokePolyline(std::span<const Vector2> points, float width, Color color,
                                 bool closed) {
  const size_t n = points.size();
  if (n < 2 || width <= 0) return;
  const float half = width * 0.5f;
  {
    const Matrix2D& m = localToPixel_;
    // Widens the box by at least half the stroke in pixels, so a line just off the target whose
    // edge still shows is kept.
    const float reach = half * std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d);
    Vector2 lo = m.MultiplyPoint(points[0]), hi = lo;
    for (const Vector2& p : points) {
      const Vector2 q = m.MultiplyPoint(p);
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    if (std::isfinite(reach) && Hidden({lo.x - reach, lo.y - reach}, {hi.x + reach, hi.y + reach}))
      return;
  }
  scratch_.clear();
  std::vector<int> indices;
  // Each segment is its own quad; a disc at every inner joint fills the gaps of sharp turns.
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const Vector2 a = points[i], b = points[(i + 1) % n];
    const Vector2 d = (b - a).normalized();
    // Without a direction there is no normal to offset along, so the segment adds no quad.
    if (d == Vector2{}) continue;
    // The direction turned 90 degrees left and scaled to half the width: (1, 0) at width 4 gives
    // (0, 2).
    const Vector2 nrm{-d.y * half, d.x * half};
    // Taken from the buffer's size, as skipped segments make 4 * i wrong.
    const int base = static_cast<int>(scratch_.size());
    scratch_.push_back(Vertex(a + nrm, color));
    scratch_.push_back(Vertex(a - nrm, color));
    scratch_.push_back(Vertex(b - nrm, color));
    scratch_.push_back(Vertex(b + nrm, color));
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  const float px = half * pixelsPerUnit();
  // Thinner strokes, under 1.5 pixels of half width, go without joint discs.
  if (px >= 1.5f) {
    const int seg = std::clamp(static_cast<int>(px), 6, 24);
    // An open line leaves out its two end points, so its ends stay flat; a closed one has a joint
    // at every point.
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
      const int centre = static_cast<int>(scratch_.size());
      scratch_.push_back(Vertex(points[i], color));
      for (int k = 0; k < seg; ++k) {
        const float a = 2 * std::numbers::pi_v<float> * k / seg;
        scratch_.push_back(Vertex(points[i] + Vector2{std::cos(a), std::sin(a)} * half, color));
        indices.insert(indices.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % seg});
      }
    }
  }
  Submit(nullptr, scratch_, indices);
}

// The stroke is centred on the edge, so half of its width falls outside the rectangle.
void DrawContext::StrokeRect(Vector2 min, Vector2 max, float width, Color color) {
  const Vector2 pts[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  StrokePolyline(pts, width, color, true);
}

void DrawContext::StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width,
                                    Color color) {
  // Uses the same corner count as FillRoundedRect, so a border follows the fill's edge point for
  // point.
  auto points = RoundedRectPoints(min, max, radius, std::max(2, SegmentsFor(radius) / 4));
  StrokePolyline(points, width, color, true);
}

void DrawContext::StrokeCircle(Vector2 center, float radius, float width, Color color) {
  // Same count and angles as FillCircle, so the ring runs along the filled edge.
  const int n = SegmentsFor(radius);
  std::vector<Vector2> pts(n);
  for (int i = 0; i < n; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * i / n;
    pts[i] = {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
  }
  StrokePolyline(pts, width, color, true);
}

void DrawContext::DrawTriangles(std::span<const Vector2> positions, std::span<const Color> colors,
                                std::span<const Vector2> uvs, std::span<const int> indices,
                                const Texture2D* texture, Color tint) {
  scratch_.clear();
  for (size_t i = 0; i < positions.size(); ++i) {
    Color c = i < colors.size() ? colors[i] : Color::White();
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    scratch_.push_back(Vertex(positions[i], c, i < uvs.size() ? uvs[i] : Vector2{}));
  }
  // One index out of range drops the whole mesh before the backend can read past the vertices.
  for (int index : indices)
    if (index < 0 || index >= static_cast<int>(positions.size())) return;
  Submit(texture, scratch_, indices);
}

// With the default range the bottom-left corner gets uv (0, 1) and the top-right (1, 0). Swapping
// the x values of uvMin and uvMax mirrors the picture.
void DrawContext::DrawTexture(const Texture2D& texture, Vector2 min, Vector2 max, Color tint,
                              Vector2 uvMin, Vector2 uvMax) {
  // Local y grows upwards while texture rows grow downwards.
  scratch_ = {Vertex(min, tint, {uvMin.x, uvMax.y}), Vertex({max.x, min.y}, tint, uvMax),
              Vertex(max, tint, {uvMax.x, uvMin.y}), Vertex({min.x, max.y}, tint, uvMin)};
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  Submit(&texture, scratch_, kQuad);
}

}  // namespace platform
