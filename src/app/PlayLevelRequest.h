#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "platform/core/Vector2.h"

namespace app {

// The arguments of `inkblade play-level --level N --stroke hint|stick|FILE` or
// `play-level --code CODE`: the level as the player counts it (from 1) and the stroke. FILE is a
// JSON array of [x, y] points of one finger stroke on the 720 × 1280 reference screen (origin
// top-left, y down), in drawing order; CODE a solution code (SolutionCode), which names its level.
struct PlayLevelRequest {
  int level = 0;  // zero-based
  Autoplay::Stroke stroke = Autoplay::Stroke::Hint;
  std::vector<platform::Vector2> points;
  // The level a --code names (zero-based).
  std::optional<int> codeLevel;

  // Reads the sub-command's own arguments; on a bad one returns nothing and sets `error`.
  static std::optional<PlayLevelRequest> Parse(const std::vector<std::string>& args,
                                               std::string& error);
  // The points of a stroke file; nothing, with `error`, when it cannot be read or is not an
  // array of at least two [x, y] pairs of finite numbers.
  static std::optional<std::vector<platform::Vector2>> ReadStroke(const std::string& file,
                                                                  std::string& error);
};

}  // namespace app
