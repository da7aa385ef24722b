#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

// Closed outlines (paths) of points in its object's local space, moved by `offset`. Each path
// may be concave or touch itself; it is split into convex physics shapes. A path with fewer
// than 3 usable points gives no shapes (and a debug-log line).
class PolygonCollider2D final : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  // Adds empty paths or drops the last ones; setting the current count changes nothing.
  void setPathCount(int count);
  // A copy of path `index` (empty when out of range).
  std::vector<Vector2> GetPath(int index) const;
  // Replaces path `index` (the count grows to index + 1 when needed); only that path's shapes
  // are rebuilt, and nothing happens when the points are the same.
  void SetPath(int index, std::vector<Vector2> points);
  // Path 0.
  std::vector<Vector2> points() const { return GetPath(0); }
  void setPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }
  int GetTotalPointCount() const;

  template <class V>
  void Reflect(V& v) {
    Collider2D::Reflect(v);
    v.Field("paths", paths_);
  }
  // A copy (which has the original's paths) takes over the convex pieces already worked out, so
  // a weapon made from its template does not split its outline again.
  void CopyWorkedOut(const PolygonCollider2D& original);

 protected:
  int PartCount() const override { return pathCount(); }
  void PartShapes(int part, ShapeList& out) override;

 private:
  std::vector<std::vector<Vector2>> paths_;
  // Convex pieces of each path (without the offset), worked out once per change.
  std::vector<std::vector<std::vector<Vector2>>> pieces_;
  std::vector<bool> piecesValid_;
  // Paths whose splitting problem was already logged.
  std::vector<bool> reported_;
};

}  // namespace platform
