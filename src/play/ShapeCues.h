#pragma once

#include <string>

namespace platform {
class GameObject;
}  // namespace platform

// Marks that tell a level's objects apart without colour: each target gets a ring with four
// sight ticks, each protected object a rounded square with a shield badge, each villain a
// warning triangle with a bar badge. A mark is a child object "CueMark" drawn over the object's
// own art (outline only, black under white so it reads on any background); it has no collider,
// so the run is unchanged.
class ShapeCues {
 public:
  enum class Kind { Target, Protected, Villain };
  static constexpr const char* kMarkName = "CueMark";

  // Adds a mark to every target, protected object and villain under `root` (stars and objects
  // that have one already are left alone). Returns how many marks were added.
  static int Mark(platform::GameObject& root);
  // The kind of mark `go` gets, if any; false for objects that need none.
  static bool KindOf(const platform::GameObject& go, Kind& kind);
};
