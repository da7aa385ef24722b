/*
 * Thins polylines and turns them into coloured triangles. SimplifyIndices marks the points to keep
 * through Rdp, and Simplify applies those indices to the stored positions. Drawing is a separate
 * path: Draw closes a loop on a temporary copy, has BakeMesh build the strip, and lays circles
 * over the points where round joints or caps are wanted. The mesh is rebuilt at each Draw, so
 * edits to the public fields show up without any notification.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/assets/ComponentReflection.h"
#include "platform/render/ChordDistance.h"
#include "platform/render/DrawContext.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(LineRenderer);

namespace {

// Four floats handled by one instruction (GCC and Clang vector extensions): the simplification
// measures four points against a chord at a time.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));
constexpr int kLanes = 4;

Lanes Splat(float v) { return Lanes{v, v, v, v}; }

using chord_distance::Farthest;
using chord_distance::SegmentDistanceSquared;

// Marks points strictly between first and last; the caller marks those two. Each chord either
// keeps its farthest point and is split there, or drops its whole interior. With tolerance 0.5 and
// points (0,0), (1,0.1), (2,0), (2,2), the first chord keeps index 2 at about 1.41; chord 0 to 2
// then finds index 1 at only 0.1 and drops it.
void Rdp(const std::vector<Vector2>& p, int first, int last, float tolerance,
         std::vector<char>& keep) {
  const size_t n = p.size();
  // Separate x and y arrays let four neighbouring values load straight into one vector.
  std::vector<float> xs(n), ys(n);
  for (size_t i = 0; i < n; ++i) {
    xs[i] = p[i].x;
    ys[i] = p[i].y;
  }
  // An explicit stack keeps long strokes from recursing deeply.
  std::vector<std::pair<int, int>> stack{{first, last}};
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    const float ax = xs[a], ay = ys[a];
    const float abx = xs[b] - ax, aby = ys[b] - ay;
    const float len2 = abx * abx + aby * aby;
    Farthest farthest;
    int i = a + 1;
    // Coincident ends make len2 zero; the division by vlen2 is then skipped and the scalar loop
    // below takes the whole interior.
    if (len2 > 0) {
      // The same operations as SegmentDistanceSquared, lane by lane (the clamp as masks).
      const Lanes vax = Splat(ax), vay = Splat(ay), vabx = Splat(abx), vaby = Splat(aby);
      const Lanes vlen2 = Splat(len2), zero = Splat(0.0f), one = Splat(1.0f);
      // Only full blocks short of b run here. For a = 0 and b = 10, blocks start at 1 and 5, and
      // index 9 is left to the scalar loop.
      for (; i + kLanes <= b; i += kLanes) {
        Lanes x, y;
        // memcpy is used because &xs[i] need not have the 16-byte alignment of a vector.
        std::memcpy(&x, &xs[i], sizeof x);
        std::memcpy(&y, &ys[i], sizeof y);
        const Lanes dx0 = x - vax, dy0 = y - vay;
        const Lanes q = (dx0 * vabx + dy0 * vaby) / vlen2;
        const LaneMask below = q < zero;
        // A true lane of a comparison is all one bits, so clearing by the mask turns negative
        // lanes into 0; the next blend replaces lanes above 1 with 1.
        const Lanes t0 = reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(q) & ~below);
        const LaneMask above = one < t0;
        const Lanes t = reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(t0) & ~above) |
                                                (reinterpret_cast<LaneMask>(one) & above));
        const Lanes dx = x - (vax + vabx * t), dy = y - (vay + vaby * t);
        const Lanes d2 = dx * dx + dy * dy;
        // Most blocks hold no new farthest point: one test on the whole comparison mask.
        const LaneMask beyond = d2 > Splat(farthest.worstSquared);
        // The 128-bit mask is read as two 64-bit halves; both are zero exactly when no lane beats
        // the current worst distance.
        uint64_t halves[2];
        std::memcpy(halves, &beyond, sizeof halves);
        if ((halves[0] | halves[1]) == 0) continue;
        for (int k = 0; k < kLanes; ++k) farthest.Offer(d2[k], i + k);
      }
    }
    for (; i < b; ++i)
      farthest.Offer(SegmentDistanceSquared(xs[i], ys[i], ax, ay, abx, aby, len2), i);
    if (farthest.index >= 0 && std::sqrt(farthest.worstSquared) >= tolerance) {
      keep[farthest.index] = 1;
      stack.push_back({a, farthest.index});
      stack.push_back({farthest.index, b});
    }
  }
}

}  // namespace

// An index out of range is ignored here and reads as a default Vector3 in GetPosition; neither
// call grows the line.
void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector2>& points) {
  positions.assign(points.begin(), points.end());
}

std::vector<int> LineRenderer::SimplifyIndices(const std::vector<Vector2>& points,
                                               float tolerance) {
  const int n = static_cast<int>(points.size());
  std::vector<int> out;
  if (n <= 2) {
    for (int i = 0; i < n; ++i) out.push_back(i);
    return out;
  }
  std::vector<char> keep(n, 0);
  keep[0] = keep[n - 1] = 1;
  Rdp(points, 0, n - 1, tolerance, keep);
  for (int i = 0; i < n; ++i)
    if (keep[i]) out.push_back(i);
  return out;
}

void LineRenderer::Simplify(float tolerance) {
  // Distances are measured on the flattened copy, but the kept points come from positions and so
  // retain their z.
  std::vector<Vector2> flat(positions.begin(), positions.end());
  std::vector<Vector3> kept;
  for (int i : SimplifyIndices(flat, tolerance)) kept.push_back(positions[i]);
  positions = std::move(kept);
}

void LineRenderer::BakeMesh(Mesh& mesh) const {
  mesh.Clear();
  const int n = positionCount();
  if (n < 2) return;
  float total = 0;
  std::vector<float> along(n, 0);
  for (int i = 1; i < n; ++i) {
    total += Vector2::Distance(positions[i], positions[i - 1]);
    along[i] = total;
  }
  auto direction = [&](int from, int to) -> Vector2 {
    return (Vector2(positions[to]) - Vector2(positions[from])).normalized();
  };
  for (int i = 0; i < n; ++i) {
    Vector2 tangent;
    float scale = 1;
    if (i == 0) {
      tangent = direction(0, 1);
    } else if (i == n - 1) {
      tangent = direction(n - 2, n - 1);
    } else {
      const Vector2 in = direction(i - 1, i), out = direction(i, i + 1);
      tangent = (in + out).normalized();
      // On an exact reversal the two directions cancel and leave no tangent, so the outgoing one
      // is used.
      if (tangent == Vector2{}) tangent = out;
      // A mitre keeps the strip's width across a bend; capped so sharp turns stay bounded.
      const float c = Vector2::Dot(tangent, out);
      // The factor is 1 / cos of half the bend: a 90 degree turn has c of about 0.707 and widens
      // by 1.414. From c = 0.5 down it stays at 2.
      scale = c > 0.5f ? 1.0f / c : 2.0f;
    }
    // t is the fraction of the length travelled, not of the point count; a line whose points all
    // coincide uses 0 throughout.
    const float t = total > 0 ? along[i] / total : 0;
    const float half = 0.5f * (startWidth + (endWidth - startWidth) * t) * scale;
    // This is the tangent turned 90 degrees counter-clockwise, so the even vertex of each pair
    // lies left of the direction of travel. The winding of the triangles below depends on that
    // order.
    const Vector2 normal{-tangent.y * half, tangent.x * half};
    const Vector2 p = positions[i];
    const float z = positions[i].z;
    mesh.vertices.push_back(Vector3(p.x + normal.x, p.y + normal.y, z));
    mesh.vertices.push_back(Vector3(p.x - normal.x, p.y - normal.y, z));
    const Color c = Color::Lerp(startColor, endColor, t);
    mesh.colors.push_back(c);
    mesh.colors.push_back(c);
    mesh.uv.push_back({t, 0});
    mesh.uv.push_back({t, 1});
  }
  for (int i = 0; i + 1 < n; ++i) {
    const int l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    mesh.triangles.insert(mesh.triangles.end(), {l0, r0, l1, r0, r1, l1});
  }
}

void LineRenderer::Draw(DrawContext& context) {
  if (positionCount() < 2) return;
  if (useWorldSpace) context.SetTransform(Matrix2D{});
  LineRenderer copy;
  const LineRenderer* source = this;
  // Repeating the first point adds the closing segment without altering positions. The copy
  // carries just the fields BakeMesh reads.
  if (loop && positionCount() > 2) {
    copy.positions = positions;
    copy.positions.push_back(positions.front());
    copy.startWidth = startWidth;
    copy.endWidth = endWidth;
    copy.startColor = startColor;
    copy.endColor = endColor;
    source = &copy;
  }
  Mesh mesh;
  source->BakeMesh(mesh);
  std::vector<Vector2> xy(mesh.vertices.begin(), mesh.vertices.end());
  context.DrawTriangles(xy, mesh.colors, {}, mesh.triangles);
  // Round joints and caps where asked, so thick strokes have no notches.
  if (numCornerVertices > 0 || numCapVertices > 0) {
    for (int i = 0; i < source->positionCount(); ++i) {
      const bool end = i == 0 || i == source->positionCount() - 1;
      // The two counts act only as switches: above zero, a full circle is drawn whatever the
      // number.
      if (end ? numCapVertices <= 0 : numCornerVertices <= 0) continue;
      const float t = source->positionCount() > 1 ? float(i) / (source->positionCount() - 1) : 0;
      context.FillCircle(source->positions[i], 0.5f * (startWidth + (endWidth - startWidth) * t),
                         Color::Lerp(startColor, endColor, t));
    }
  }
}

}  // namespace platform
