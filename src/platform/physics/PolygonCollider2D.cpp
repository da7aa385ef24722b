/*
 * Keeps a list of outlines and turns each into convex shapes on demand. An edit marks the cached
 * pieces of its path as stale and calls RebuildPart; PartShapes splits an outline only when its
 * pieces are stale, then emits them. The caches run parallel to paths_ by index but may be
 * shorter, and a missing entry counts as stale.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PolygonSplitter.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::setPathCount(int count) {
  if (count < 0) count = 0;
  if (count == pathCount()) return;
  paths_.resize(static_cast<size_t>(count));
  // Trimmed so that a path added later at a dropped index cannot pick up the old pieces, as when
  // going from 3 paths to 1 and back.
  if (pieces_.size() > paths_.size()) pieces_.resize(paths_.size());
  if (piecesValid_.size() > paths_.size()) piecesValid_.resize(paths_.size());
  // New paths are empty and give no shapes; dropped ones lose theirs.
  TruncateParts(count);
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) return {};
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) {
    Debug::LogWarning("PolygonCollider2D.SetPath on '" + gameObject().path() +
                      "': negative path index " + std::to_string(index) + " ignored");
    return;
  }
  const auto i = static_cast<size_t>(index);
  // A new index skips the comparison, so an empty outline set at index 2 still grows the count to
  // 3.
  if (i >= paths_.size())
    paths_.resize(i + 1);
  else if (paths_[i] == points)
    return;
  paths_[i] = std::move(points);
  if (piecesValid_.size() > i) piecesValid_[i] = false;
  RebuildPart(index);
}

void PolygonCollider2D::CopyWorkedOut(const PolygonCollider2D& original) {
  if (paths_ != original.paths_) return;
  pieces_ = original.pieces_;
  piecesValid_ = original.piecesValid_;
  reported_ = original.reported_;
}

int PolygonCollider2D::GetTotalPointCount() const {
  int n = 0;
  for (auto& p : paths_) n += static_cast<int>(p.size());
  return n;
}

void PolygonCollider2D::PartShapes(int part, ShapeList& out) {
  const auto i = static_cast<size_t>(part);
  if (i >= paths_.size()) return;
  if (pieces_.size() < paths_.size()) pieces_.resize(paths_.size());
  if (piecesValid_.size() < paths_.size()) piecesValid_.resize(paths_.size(), false);
  if (!piecesValid_[i]) {
    // Holds for a failed split too: its empty result is kept and not tried again until the path
    // changes.
    piecesValid_[i] = true;
    if (paths_[i].empty()) {
      pieces_[i].clear();
    } else {
      PolygonSplitter::Result split = PolygonSplitter::Split(paths_[i]);
      // Once per path: a swept band can be degenerate step after step.
      if (reported_.size() <= i) reported_.resize(i + 1, false);
      if (!split.problem.empty() && !reported_[i]) {
        reported_[i] = true;
        Debug::Log("PolygonCollider2D on '" + gameObject().path() + "': path " +
                   std::to_string(part) + " gives no shapes: " + split.problem);
      }
      pieces_[i] = std::move(split.pieces);
    }
  }
  // Added on output and not cached, so a new offset needs no new split.
  const Vector2 o = offset();
  for (const auto& piece : pieces_[i]) {
    LocalShape& s = out.Add();
    for (Vector2 p : piece) s.points.push_back(p + o);
  }
}

}  // namespace platform
