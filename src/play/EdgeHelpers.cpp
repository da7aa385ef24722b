/*
 * Extracts a mesh outline in three passes meant to run in order: list all directed edges, cancel
 * the shared ones, chain the rest. Each pass returns a new list and leaves its input unchanged.
 */
#include "play/EdgeHelpers.h"

#include <cstddef>
#include <utility>

std::vector<EdgeHelpers::Edge> EdgeHelpers::GetEdges(const std::vector<int>& indices) {
  std::vector<Edge> edges;
  edges.reserve(indices.size());
  // A trailing partial triangle has no third index; it is skipped rather than read past the end.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    const int t = static_cast<int>(i);
    edges.emplace_back(a, b, t);
    edges.emplace_back(b, c, t);
    edges.emplace_back(c, a, t);
  }
  return edges;
}

std::vector<EdgeHelpers::Edge> EdgeHelpers::FindBoundary(const std::vector<Edge>& edges) {
  std::vector<Edge> result = edges;
  for (int i = static_cast<int>(result.size()) - 1; i > 0; --i) {
    for (int n = i - 1; n >= 0; --n) {
      if (result[i].v1 == result[n].v2 && result[i].v2 == result[n].v1) {
        // The higher index goes first so that n stays valid. Triangles 0,1,2 and 2,1,3 lose 1→2
        // and 2→1 here, which leaves four edges.
        result.erase(result.begin() + i);
        result.erase(result.begin() + n);
        --i;  // with the loop's own step: continue at i - 2
        break;
      }
    }
  }
  return result;
}

std::vector<EdgeHelpers::Edge> EdgeHelpers::SortEdges(const std::vector<Edge>& edges) {
  std::vector<Edge> result = edges;
  const int count = static_cast<int>(result.size());
  for (int i = 0; i < count - 2; ++i) {
    const Edge e = result[i];
    for (int n = i + 1; n < count; ++n) {
      if (result[n].v1 == e.v2) {
        // Swaps the follower into the next place; if no edge follows, the order stays as it is.
        if (n > i + 1) std::swap(result[n], result[i + 1]);
        break;
      }
    }
  }
  return result;
}
