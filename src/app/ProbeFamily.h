#pragma once

#include <string>
#include <vector>

#include "platform/core/Vector2.h"

namespace app {

// The strokes the level report plays on every level to measure how much a level forgives: a
// fixed, seeded family of shapes a player might try. Points are offsets from the hand's centre
// in reference pixels (x right, y down), inside the drawing area around the hand.
struct Probe {
  std::string name;  // e.g. "straight c 045 360", "hook L 450 120", "scribble 03"
  std::string kind;  // straight, arc, hook, s-curve, zigzag, loop, scribble
  bool straight = false;
  // Simpler shapes first: the kind's rank, then the length of the stroke.
  int rank = 0;
  float length = 0.0f;
  std::vector<platform::Vector2> points;
};

class ProbeFamily {
 public:
  // The drawing area around the hand (the ready screen's layout), reference pixels from the
  // hand's centre; probes stay a few pixels inside it.
  static constexpr float kLeft = -356.0f, kRight = 356.0f, kTop = -676.0f, kBottom = 216.0f;
  static constexpr unsigned kSeed = 20261225u;
  // The built-in family without extra scribbles.
  static int ShapedCount();
  static constexpr int kDefaultCount = 120;

  // `count` probes: with at least ShapedCount() every shaped probe and seeded scribbles for the
  // rest; with fewer an even spread of the shaped ones.
  static std::vector<Probe> Make(int count = kDefaultCount);
  // Whether probe `a` is simpler than probe `b`.
  static bool Simpler(const Probe& a, const Probe& b);
};

}  // namespace app
