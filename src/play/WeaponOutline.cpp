#include "play/WeaponOutline.h"

#include <clipper.hpp>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/core/Debug.h"
#include "play/EdgeHelpers.h"

using platform::Vector2;

std::vector<Vector2> WeaponOutline::Boundary(const std::vector<Vector2>& vertices,
                                             const std::vector<int>& triangles) {
  const auto edges =
      EdgeHelpers::SortEdges(EdgeHelpers::FindBoundary(EdgeHelpers::GetEdges(triangles)));
  std::vector<Vector2> outline;
  outline.reserve(vertices.size());
  for (size_t i = 0; i < vertices.size() && i < edges.size(); ++i) {
    const int v = edges[i].v1;
    if (v < 0 || v >= static_cast<int>(vertices.size())) break;
    outline.push_back(vertices[static_cast<size_t>(v)]);
  }
  return outline;
}

namespace {

// The clipper's full coordinate range (its "hiRange"); beyond it AddPath throws.
constexpr float kMaxCoordinate = 4.0e18f;

bool ToInteger(float local, ClipperLib::cInt& out) {
  // Single-precision product, truncated towards zero.
  const float scaled = local * WeaponOutline::kScale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kMaxCoordinate) return false;
  out = static_cast<ClipperLib::cInt>(scaled);
  return true;
}

}  // namespace

std::vector<Vector2> WeaponOutline::Union(const std::vector<Vector2>& outline, Vector2 offset) {
  ClipperLib::Path path;
  path.reserve(outline.size());
  for (const Vector2& p : outline) {
    ClipperLib::IntPoint q;
    if (!ToInteger(p.x + offset.x, q.X) || !ToInteger(p.y + offset.y, q.Y)) {
      platform::Debug::LogWarning("weapon outline: a point cannot be converted; no outline");
      return {};
    }
    path.push_back(q);
  }

  ClipperLib::Paths solution;
  // Kept from outline to outline: cleared first, it keeps only the room its lists have grown to.
  // One that threw is let go, so no state of a failed union reaches the next.
  thread_local auto clipper = std::make_unique<ClipperLib::Clipper>();
  try {
    clipper->Clear();
    clipper->AddPath(path, ClipperLib::ptSubject, true);
    clipper->Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  } catch (const ClipperLib::clipperException& e) {
    clipper = std::make_unique<ClipperLib::Clipper>();
    platform::Debug::LogWarning(std::string("weapon outline: ") + e.what());
    return {};
  }

  // The union of a connected strip is one outer polygon, possibly with holes where the stroke
  // closed a loop; the holes are skipped wherever the clipper lists them.
  const ClipperLib::Path* chosen = nullptr;
  for (const auto& p : solution)
    if (ClipperLib::Orientation(p)) {
      chosen = &p;
      break;
    }
  if (!chosen) return {};

  std::vector<Vector2> result;
  result.reserve(chosen->size());
  for (const auto& q : *chosen)
    result.emplace_back(static_cast<float>(q.X) * kInverseScale,
                        static_cast<float>(q.Y) * kInverseScale);
  return result;
}
