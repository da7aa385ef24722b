#include "app/ProbeFamily.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace app {

namespace {

using platform::Vector2;

constexpr float kPi = 3.14159265358979f;
constexpr float kInset = 6.0f;

// A direction `degrees` counter-clockwise from pointing right, on a y-down screen.
Vector2 Dir(float degrees) {
  const float r = degrees * kPi / 180.0f;
  return {std::cos(r), -std::sin(r)};
}

Vector2 Clamp(Vector2 p) {
  return {std::clamp(p.x, ProbeFamily::kLeft + kInset, ProbeFamily::kRight - kInset),
          std::clamp(p.y, ProbeFamily::kTop + kInset, ProbeFamily::kBottom - kInset)};
}

// How far from `from` along `d` the inset area ends.
float Reach(Vector2 from, Vector2 d) {
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (ProbeFamily::kRight - kInset - from.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (ProbeFamily::kLeft + kInset - from.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (ProbeFamily::kBottom - kInset - from.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (ProbeFamily::kTop + kInset - from.y) / d.y);
  return std::max(t, 0.0f);
}

float Length(const std::vector<Vector2>& points) {
  float sum = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) sum += Vector2::Distance(points[i - 1], points[i]);
  return sum;
}

std::string Name(const char* format, auto... args) {
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// A path that starts at `start` heading `degrees` and turns by `turn[i]` degrees per pixel over
// each of the `lengths`, sampled every 8 pixels; points are kept inside the area.
std::vector<Vector2> Turtle(Vector2 start, float degrees, const std::vector<float>& lengths,
                            const std::vector<float>& turn, bool inside = true) {
  const auto keep = [inside](Vector2 p) { return inside ? Clamp(p) : p; };
  std::vector<Vector2> points{keep(start)};
  Vector2 p = start;
  for (size_t s = 0; s < lengths.size(); ++s) {
    const int steps = std::max(1, static_cast<int>(lengths[s] / 8.0f));
    const float step = lengths[s] / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
      degrees += turn[s] * step;
      p = p + Dir(degrees) * step;
      points.push_back(keep(p));
    }
  }
  return points;
}

void Add(std::vector<Probe>& out, std::string name, const char* kind, int rank,
         std::vector<Vector2> points) {
  Probe probe;
  probe.name = std::move(name);
  probe.kind = kind;
  probe.straight = rank == 0;
  probe.rank = rank;
  probe.points = std::move(points);
  probe.length = Length(probe.points);
  out.push_back(std::move(probe));
}

std::vector<Probe> Shaped() {
  std::vector<Probe> out;
  const Vector2 hand{0, 0};
  // Straight strokes centred on the hand, every 15 degrees, three lengths (the last from edge
  // to edge of the area).
  for (int a = 0; a < 180; a += 15)
    for (float length : {160.0f, 360.0f, 0.0f}) {
      const Vector2 d = Dir(static_cast<float>(a));
      const float ahead = length > 0 ? length / 2 : Reach(hand, d);
      const float back = length > 0 ? length / 2 : Reach(hand, d * -1.0f);
      Add(out,
          length > 0 ? Name("straight c %03d %03d", a, static_cast<int>(length))
                     : Name("straight c %03d edge", a),
          "straight", 0, {Clamp(hand - d * back), Clamp(hand + d * ahead)});
    }
  // Straight strokes gripped at one end, every 15 degrees all round, a short one and one to
  // the edge.
  for (int a = 0; a < 360; a += 15)
    for (float length : {240.0f, 0.0f}) {
      const Vector2 d = Dir(static_cast<float>(a));
      const Vector2 from = hand - d * 14.0f;
      const float reach = length > 0 ? length : Reach(from, d);
      Add(out,
          length > 0 ? Name("straight g %03d %03d", a, static_cast<int>(length))
                     : Name("straight g %03d edge", a),
          "straight", 0, {Clamp(from), Clamp(from + d * reach)});
    }
  // Arcs through the hand, upright there, bending left or right.
  for (int side : {1, -1})
    for (float radius : {220.0f, 420.0f})
      for (float length : {500.0f, 800.0f}) {
        const float turn = side * 180.0f / (kPi * radius);
        // Start half the length below the hand, turned so that the arc is upright at the hand.
        const float startHeading = 90.0f - turn * length / 2;
        // Walked backwards from the hand, the arc ends at its start.
        const Vector2 start = Turtle(hand, 270.0f, {length / 2}, {-turn}, false).back();
        Add(out,
            Name("arc %s %03d %03d", side > 0 ? "L" : "R", static_cast<int>(radius),
                 static_cast<int>(length)),
            "arc", 1, Turtle(start, startHeading, {length}, {turn}));
      }
  // Hooks: up out of the hand, then a sharp bend to either side.
  for (int side : {1, -1})
    for (float height : {250.0f, 450.0f})
      for (float bend : {60.0f, 120.0f})
        Add(out,
            Name("hook %s %03d %03d", side > 0 ? "L" : "R", static_cast<int>(height),
                 static_cast<int>(bend)),
            "hook", 2,
            Turtle(hand + Vector2{0, 20}, 90.0f, {height + 20, 12, 250},
                   {0, side * bend / 12.0f, 0}));
  // S-curves: up, bending one way and then the other.
  for (int side : {1, -1})
    Add(out, Name("s-curve %s", side > 0 ? "L" : "R"), "s-curve", 3,
        Turtle(hand + Vector2{0, 30}, 90.0f, {200, 250, 250}, {0, side * 0.36f, -side * 0.36f}));
  // Zig-zags up through the hand.
  for (int side : {1, -1})
    for (float width : {80.0f, 200.0f}) {
      // Up through the hand, then side to side.
      std::vector<Vector2> points{{0, 80}, {0, -40}};
      for (int i = 1; i <= 5; ++i)
        points.push_back(Clamp({(i % 2 ? side * width : -side * width) / 2,
                                -40.0f - 100.0f * static_cast<float>(i)}));
      Add(out, Name("zigzag %s %03d", side > 0 ? "L" : "R", static_cast<int>(width)), "zigzag", 4,
          points);
    }
  // Loops: up out of the hand, then once round.
  for (int side : {1, -1})
    for (float radius : {120.0f, 220.0f})
      Add(out, Name("loop %s %03d", side > 0 ? "L" : "R", static_cast<int>(radius)), "loop", 5,
          Turtle(hand + Vector2{0, 20}, 90.0f, {170, 2 * kPi * radius},
                 {0, side * 180.0f / (kPi * radius)}));
  return out;
}

// A smooth random path out of the hand: a heading that drifts with a seeded, slowly changing
// turn rate.
Probe Scribble(int index) {
  std::mt19937 random(ProbeFamily::kSeed + static_cast<unsigned>(index) * 7919u);
  auto uniform = [&](float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(random() % 100000u) / 100000.0f;
  };
  std::vector<float> lengths, turns;
  const int pieces = 3 + static_cast<int>(random() % 4u);
  for (int i = 0; i < pieces; ++i) {
    lengths.push_back(uniform(120.0f, 320.0f));
    turns.push_back(uniform(-0.8f, 0.8f));
  }
  std::vector<Probe> one;
  Add(one, Name("scribble %02d", index), "scribble", 6,
      Turtle({0, uniform(10, 30)}, uniform(70.0f, 110.0f), lengths, turns));
  return one.front();
}

}  // namespace

int ProbeFamily::ShapedCount() { return static_cast<int>(Shaped().size()); }

std::vector<Probe> ProbeFamily::Make(int count) {
  std::vector<Probe> shaped = Shaped();
  const int n = static_cast<int>(shaped.size());
  if (count >= n) {
    for (int i = 0; n + i < count; ++i) shaped.push_back(Scribble(i + 1));
    return shaped;
  }
  std::vector<Probe> out;
  for (int i = 0; i < count; ++i) out.push_back(shaped[static_cast<size_t>(i * n / count)]);
  return out;
}

bool ProbeFamily::Simpler(const Probe& a, const Probe& b) {
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.length < b.length;
}

}  // namespace app
