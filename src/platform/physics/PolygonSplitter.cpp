#include "platform/physics/PolygonSplitter.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>

#include "platform/core/SdlImports.h"

namespace platform {

namespace {

struct Point {
  double x, y;
};

double Cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
double Dist2(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Turn below this (sine of the angle between the two edges) counts as straight.
constexpr double kCollinearSine = 1e-6;

bool Straight(Point prev, Point p, Point next) {
  const double c = Cross(prev, p, next);
  return std::abs(c) <= kCollinearSine * std::sqrt(Dist2(prev, p) * Dist2(p, next));
}

struct Tessellation {
  std::vector<Point> vertices;
  std::vector<std::array<double, 3>> coords;
  std::vector<int> pending;
  std::vector<std::array<int, 3>> triangles;
  bool failed = false;
};

// The GLU callbacks pass vertex indices + 1 as their data pointers (null is not a vertex).
void* ToData(int index) { return reinterpret_cast<void*>(static_cast<intptr_t>(index) + 1); }
int FromData(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data) - 1); }

void GLAPIENTRY OnVertex(void* data, void* user) {
  auto& t = *static_cast<Tessellation*>(user);
  t.pending.push_back(FromData(data));
  if (t.pending.size() == 3) {
    t.triangles.push_back({t.pending[0], t.pending[1], t.pending[2]});
    t.pending.clear();
  }
}

void GLAPIENTRY OnBegin(GLenum /*type*/, void* user) {
  static_cast<Tessellation*>(user)->pending.clear();
}
void GLAPIENTRY OnEnd(void* /*user*/) {}
// Registering an edge-flag callback makes GLU emit separate triangles only (no fans, strips).
void GLAPIENTRY OnEdgeFlag(GLboolean /*flag*/, void* /*user*/) {}
void GLAPIENTRY OnError(GLenum /*error*/, void* user) {
  static_cast<Tessellation*>(user)->failed = true;
}
void GLAPIENTRY OnCombine(GLdouble coords[3], void* /*data*/[4], GLfloat /*weight*/[4], void** out,
                          void* user) {
  auto& t = *static_cast<Tessellation*>(user);
  t.vertices.push_back({coords[0], coords[1]});
  *out = ToData(static_cast<int>(t.vertices.size()) - 1);
}

template <class F>
_GLUfuncptr Callback(F* f) {
  return reinterpret_cast<_GLUfuncptr>(f);
}

// One tessellator per thread, set up once: each polygon starts from a clean state, so reusing
// it changes nothing but the allocations of making and deleting one per outline.
class Tessellator {
 public:
  Tessellator() { Renew(); }
  ~Tessellator() {
    if (tess_) gluDeleteTess(tess_);
  }
  Tessellator(const Tessellator&) = delete;
  Tessellator& operator=(const Tessellator&) = delete;
  GLUtesselator* get() const { return tess_; }
  // A fresh one, after a polygon that failed (whatever state the failure left).
  void Renew() {
    if (tess_) gluDeleteTess(tess_);
    tess_ = gluNewTess();
    if (!tess_) return;
    gluTessCallback(tess_, GLU_TESS_BEGIN_DATA, Callback(&OnBegin));
    gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, Callback(&OnVertex));
    gluTessCallback(tess_, GLU_TESS_END_DATA, Callback(&OnEnd));
    gluTessCallback(tess_, GLU_TESS_EDGE_FLAG_DATA, Callback(&OnEdgeFlag));
    gluTessCallback(tess_, GLU_TESS_ERROR_DATA, Callback(&OnError));
    gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, Callback(&OnCombine));
    gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess_, 0, 0, 1);
  }

 private:
  GLUtesselator* tess_ = nullptr;
};

bool Triangulate(const std::vector<Point>& outline, Tessellation& t) {
  thread_local Tessellator tessellator;
  GLUtesselator* tess = tessellator.get();
  if (!tess) return false;
  t.vertices = outline;
  t.coords.resize(outline.size());
  t.pending.clear();
  t.triangles.clear();
  t.failed = false;
  gluTessBeginPolygon(tess, &t);
  gluTessBeginContour(tess);
  for (size_t i = 0; i < outline.size(); ++i) {
    t.coords[i] = {outline[i].x, outline[i].y, 0.0};
    gluTessVertex(tess, t.coords[i].data(), ToData(static_cast<int>(i)));
  }
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  if (t.failed) tessellator.Renew();
  return !t.failed;
}

double SignedArea(const std::vector<int>& poly, const std::vector<Point>& v) {
  double a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Point p = v[static_cast<size_t>(poly[i])];
    const Point q = v[static_cast<size_t>(poly[(i + 1) % poly.size()])];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5;
}

// Corners that really turn (straight joints do not count).
size_t Corners(const std::vector<int>& poly, const std::vector<Point>& v) {
  size_t n = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const size_t k = poly.size();
    if (!Straight(v[static_cast<size_t>(poly[(i + k - 1) % k])], v[static_cast<size_t>(poly[i])],
                  v[static_cast<size_t>(poly[(i + 1) % k])]))
      ++n;
  }
  return n;
}

// Counter-clockwise and convex; straight joints are allowed (they keep edges shared with
// neighbours intact for further merges).
bool Convex(const std::vector<int>& poly, const std::vector<Point>& v) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Point a = v[static_cast<size_t>(poly[(i + n - 1) % n])];
    const Point b = v[static_cast<size_t>(poly[i])];
    const Point c = v[static_cast<size_t>(poly[(i + 1) % n])];
    if (Cross(a, b, c) < 0 && !Straight(a, b, c)) return false;
  }
  return true;
}

// True when walking the outline turns through one full circle (a star that winds twice
// turns left at every corner too).
bool TurnsOnce(const std::vector<int>& poly, const std::vector<Point>& v) {
  double turn = 0;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Point a = v[static_cast<size_t>(poly[(i + n - 1) % n])];
    const Point b = v[static_cast<size_t>(poly[i])];
    const Point c = v[static_cast<size_t>(poly[(i + 1) % n])];
    const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
    turn += std::atan2(Cross(a, b, c), dot);
  }
  return std::abs(turn - 2 * std::numbers::pi) < 0.1;
}

void DropStraightJoints(std::vector<int>& poly, const std::vector<Point>& v) {
  for (size_t i = 0; poly.size() > 3 && i < poly.size();) {
    const size_t n = poly.size();
    if (Straight(v[static_cast<size_t>(poly[(i + n - 1) % n])], v[static_cast<size_t>(poly[i])],
                 v[static_cast<size_t>(poly[(i + 1) % n])]))
      poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

// Which piece has a directed edge: open addressing over a power-of-two table, kept from outline
// to outline (a map that allocated a node per edge cost more than the rest of the merge).
class EdgeOwners {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  void Reset(size_t edges) {
    size_t capacity = 16;
    while (capacity < 2 * edges) capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
  }
  void Set(uint64_t key, size_t owner) {
    // A key once placed keeps its slot (erasing marks it ownerless), so a probe that meets
    // a free slot has not passed it.
    for (size_t i = Hash(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (!s.used || s.key == key) {
        s = {key, owner, true};
        return;
      }
    }
  }
  size_t Find(uint64_t key) const {
    for (size_t i = Hash(key);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.used) return kNone;
      if (s.key == key) return s.owner;
    }
  }
  void EraseIfOwned(uint64_t key, size_t owner) {
    for (size_t i = Hash(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (!s.used) return;
      if (s.key == key) {
        if (s.owner == owner) s.owner = kNone;
        return;
      }
    }
  }

 private:
  struct Slot {
    uint64_t key = 0;
    size_t owner = kNone;
    bool used = false;
  };
  size_t Hash(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

// The pieces of one outline as vertex indices, with the scratch the steps share. One per
// thread, kept from outline to outline: the first `count` outlines are the live pieces, the
// ones beyond keep their buffers.
// A vertex with its index, for the search by x.
struct Placed {
  double x, y;
  int k;
};

struct Pieces {
  std::vector<std::vector<int>> polys;
  size_t count = 0;
  std::vector<int> used, joined;
  std::vector<std::pair<double, int>> on;
  std::vector<Placed> byX;
  std::vector<char> dead;
  EdgeOwners owners;

  std::vector<int>& Add() {
    if (polys.size() == count) polys.emplace_back();
    std::vector<int>& poly = polys[count++];
    poly.clear();
    return poly;
  }
};

// The tessellator may leave a vertex on another triangle's edge (a T-junction, next to a
// zero-area triangle); putting it into that edge lets the neighbours share edges again.
void SplitAtJunctions(Pieces& pieces, const std::vector<Point>& v) {
  auto& polys = pieces.polys;
  std::vector<int>& used = pieces.used;
  used.clear();
  for (size_t p = 0; p < pieces.count; ++p)
    used.insert(used.end(), polys[p].begin(), polys[p].end());
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  // Vertices by x, side by side with their coordinates, so each edge only looks at those
  // inside its bounding box.
  std::vector<Placed>& byX = pieces.byX;
  byX.clear();
  for (int k : used) byX.push_back({v[static_cast<size_t>(k)].x, v[static_cast<size_t>(k)].y, k});
  std::sort(byX.begin(), byX.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
  // Kept across the pieces: each piece's new outline is swapped in, its old one reused.
  std::vector<int>& out = pieces.joined;
  std::vector<std::pair<double, int>>& on = pieces.on;
  for (size_t p = 0; p < pieces.count; ++p) {
    std::vector<int>& poly = polys[p];
    out.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const int u = poly[i], w = poly[(i + 1) % poly.size()];
      const Point a = v[static_cast<size_t>(u)], b = v[static_cast<size_t>(w)];
      out.push_back(u);
      const double len2 = Dist2(a, b);
      const double slack = kCollinearSine * std::sqrt(len2);
      const double lo = std::min(a.x, b.x) - slack, hi = std::max(a.x, b.x) + slack;
      const double ylo = std::min(a.y, b.y) - slack, yhi = std::max(a.y, b.y) + slack;
      auto first = std::lower_bound(byX.begin(), byX.end(), lo,
                                    [](const Placed& q, double x) { return q.x < x; });
      on.clear();
      for (auto it = first; it != byX.end() && it->x <= hi; ++it) {
        if (it->y < ylo || it->y > yhi) continue;
        const int k = it->k;
        if (k == u || k == w) continue;
        const Point p{it->x, it->y};
        const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2;
        if (t <= 1e-9 || t >= 1 - 1e-9) continue;
        if (std::abs(Cross(a, b, p)) <= kCollinearSine * len2) on.emplace_back(t, k);
      }
      std::sort(on.begin(), on.end());
      for (auto& [t, k] : on) out.push_back(k);
    }
    poly.swap(out);
  }
}

uint64_t EdgeKey(int from, int to) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 32) | static_cast<uint32_t>(to);
}

// Greedy merge of neighbouring pieces across shared edges while the union stays convex and
// small enough for the physics engine. Each piece in turn swallows neighbours until none fits.
void MergePieces(Pieces& pieces, const std::vector<Point>& v) {
  auto& polys = pieces.polys;
  const size_t count = pieces.count;
  size_t edges = 0;
  for (size_t p = 0; p < count; ++p) edges += polys[p].size();
  EdgeOwners& owner = pieces.owners;
  owner.Reset(edges);
  // Kept across the attempts: a merge swaps it in and takes the old outline's buffer.
  std::vector<int>& joined = pieces.joined;
  auto index = [&](size_t p, bool add) {
    const auto& P = polys[p];
    for (size_t i = 0; i < P.size(); ++i) {
      const uint64_t key = EdgeKey(P[i], P[(i + 1) % P.size()]);
      if (add)
        owner.Set(key, p);
      else
        owner.EraseIfOwned(key, p);
    }
  };
  for (size_t p = 0; p < count; ++p) index(p, true);
  std::vector<char>& dead = pieces.dead;
  dead.assign(count, 0);
  for (size_t p = 0; p < count; ++p) {
    if (dead[p]) continue;
    for (size_t i = 0; i < polys[p].size();) {
      const auto& P = polys[p];
      const int u = P[i];
      const int w = P[(i + 1) % P.size()];
      const size_t q = owner.Find(EdgeKey(w, u));
      if (q == EdgeOwners::kNone || q == p || dead[q]) {
        ++i;
        continue;
      }
      const auto& Q = polys[q];
      // P from w round to u, then Q's vertices strictly between u and w.
      joined.clear();
      joined.reserve(P.size() + Q.size());
      for (size_t k = 0; k < P.size(); ++k) joined.push_back(P[(i + 1 + k) % P.size()]);
      const auto qu = static_cast<size_t>(std::find(Q.begin(), Q.end(), u) - Q.begin());
      for (size_t k = 1; k + 1 < Q.size(); ++k) joined.push_back(Q[(qu + k) % Q.size()]);
      if (!Convex(joined, v) ||
          Corners(joined, v) > static_cast<size_t>(PolygonSplitter::kMaxVertices)) {
        ++i;
        continue;
      }
      index(p, false);
      index(q, false);
      dead[q] = 1;
      polys[q].clear();
      polys[p].swap(joined);
      index(p, true);
      i = 0;
    }
  }
  // The live pieces moved down in order, in place; the others keep their buffers for the next
  // outline.
  size_t alive = 0;
  for (size_t p = 0; p < count; ++p)
    if (!dead[p]) polys[alive++].swap(polys[p]);
  pieces.count = alive;
}

}  // namespace

namespace {

// The outline without non-finite, repeated and collinear points, into `pts` (its buffer kept).
void CleanInto(const std::vector<Vector2>& path, std::vector<Point>& pts) {
  pts.clear();
  pts.reserve(path.size());
  for (const Vector2& p : path) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const Point q{p.x, p.y};
    if (!pts.empty() && Dist2(pts.back(), q) == 0) continue;
    pts.push_back(q);
  }
  while (pts.size() > 1 && Dist2(pts.front(), pts.back()) == 0) pts.pop_back();
  for (bool again = true; again && pts.size() >= 3;) {
    again = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      const size_t n = pts.size();
      if (Straight(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        again = true;
        --i;
      }
    }
  }
}

Vector2 ToVector(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

}  // namespace

std::vector<Vector2> PolygonSplitter::Clean(const std::vector<Vector2>& path) {
  std::vector<Point> pts;
  CleanInto(path, pts);
  std::vector<Vector2> out;
  out.reserve(pts.size());
  for (const Point& p : pts) out.push_back(ToVector(p));
  return out;
}

PolygonSplitter::Result PolygonSplitter::Split(const std::vector<Vector2>& path) {
  Result result;
  // The steps' buffers, kept from outline to outline on each thread. The cleaned points came
  // from floats, so they go back to the same floats.
  thread_local std::vector<Point> outline;
  thread_local Tessellation t;
  thread_local Pieces pieces;
  CleanInto(path, outline);
  if (outline.size() < 3) {
    result.problem = "fewer than 3 usable points (" + std::to_string(outline.size()) + " of " +
                     std::to_string(path.size()) + ")";
    return result;
  }
  // A small convex outline (a box, a swept band) is its own piece.
  if (outline.size() <= static_cast<size_t>(kMaxVertices)) {
    std::vector<int>& all = pieces.joined;
    all.resize(outline.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    const double area = SignedArea(all, outline);
    if (area < 0) std::reverse(all.begin(), all.end());
    if (area != 0 && Convex(all, outline) && TurnsOnce(all, outline)) {
      std::vector<Vector2> piece;
      piece.reserve(all.size());
      for (int i : all) piece.push_back(ToVector(outline[static_cast<size_t>(i)]));
      result.pieces.push_back(std::move(piece));
      return result;
    }
  }
  if (!Triangulate(outline, t)) {
    result.problem = "the outline could not be triangulated";
    return result;
  }
  pieces.count = 0;
  for (const auto& tri : t.triangles) {
    std::vector<int>& poly = pieces.Add();
    poly.assign(tri.begin(), tri.end());
    const double area = SignedArea(poly, t.vertices);
    if (area == 0) {
      --pieces.count;
      continue;
    }
    if (area < 0) std::swap(poly[1], poly[2]);
  }
  SplitAtJunctions(pieces, t.vertices);
  MergePieces(pieces, t.vertices);
  result.pieces.reserve(pieces.count);
  for (size_t p = 0; p < pieces.count; ++p) {
    std::vector<int>& poly = pieces.polys[p];
    DropStraightJoints(poly, t.vertices);
    std::vector<Vector2> piece;
    piece.reserve(poly.size());
    for (int i : poly) piece.push_back(ToVector(t.vertices[static_cast<size_t>(i)]));
    result.pieces.push_back(std::move(piece));
  }
  if (result.pieces.empty()) result.problem = "the outline encloses no area";
  return result;
}

void PolygonSplitter::PrepareAhead() {
  // Joined at exit, so the program never ends while the thread is inside the loader.
  struct Ahead {
    std::once_flag once;
    std::thread thread;
    ~Ahead() {
      if (thread.joinable()) thread.join();
    }
  };
  static Ahead ahead;
  std::call_once(ahead.once, [] {
    ahead.thread = std::thread([] {
      std::string error;
      // A library that does not open is reported by the first split, as without this.
      if (!SdlImports::Open(SdlImports::Library::Glu, error)) return;
      // A concave outline goes through the tessellator and the merging, paging in their code.
      Split({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {1, 3}, {1, 4}, {0, 4}});
    });
  });
}

}  // namespace platform
