#pragma once

#include <nlohmann/json.hpp>

// The game flow's state as one JSON object, for tools and tests (`inkblade --dump-state`):
// state, popup in the slot, queued popups, open overlay kinds, current level, time scale, gold
// and the last open stage. Values that do not exist yet (no main scene, no profile) are null.
class StateDump {
 public:
  static nlohmann::json Json();
};
