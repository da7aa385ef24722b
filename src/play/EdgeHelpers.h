#pragma once

#include <vector>

// Walking the boundary of a triangle mesh: the directed edges of every triangle, the ones no
// neighbouring triangle shares, and those chained head to tail into a loop.
class EdgeHelpers {
 public:
  // One directed mesh edge.
  struct Edge {
    int v1 = 0;  // start vertex index
    int v2 = 0;  // end vertex index
    // Position in the index list of the first index of the edge's triangle.
    int triangleIndex = 0;

    Edge() = default;
    Edge(int a, int b, int triangle) : v1(a), v2(b), triangleIndex(triangle) {}
    bool operator==(const Edge&) const = default;
  };

  // Three edges per triangle (a→b, b→c, c→a), triangles in index-list order.
  static std::vector<Edge> GetEdges(const std::vector<int>& indices);
  // The edges used by one triangle only, in their relative order: an edge walked the other way
  // by an earlier edge of the list is dropped together with that edge.
  static std::vector<Edge> FindBoundary(const std::vector<Edge>& edges);
  // The boundary edges reordered so that each one starts where the previous ends, starting with
  // the first edge.
  static std::vector<Edge> SortEdges(const std::vector<Edge>& edges);
};
