#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatedProperty { Scale, Alpha, Color, Offset, Rotation, Active };

// A data-driven animation state machine (an asset): named states, each lasting `duration`
// seconds and animating properties of objects below the animator (scale, alpha, colour,
// offset from the authored position, rotation, active), with transitions on named triggers
// (from one state or from any state) and at the end of a non-looping state (`next`).
//
//   { "defaultState": "idle",
//     "states": [ { "name": "idle", "duration": 0.5, "loop": false, "next": "idle_end",
//                   "curves": [ { "target": "Icon", "property": "scale",
//                                 "keys": [[0, 0.8], [0.5, 1.0]] } ] } ],
//     "transitions": [ { "from": "*", "trigger": "action", "to": "pop" } ] }
//
// Key values: scale [t, s] or [t, sx, sy]; alpha [t, a]; color [t, r, g, b, a] or [t, "#hex"];
// offset [t, x, y]; rotation [t, degrees]; active [t, 0 or 1]. Values between keys are linear.
class AnimatorController {
 public:
  struct Key {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
  };
  struct Curve {
    std::string target;  // path below the animator's object, "" for itself
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<Key> keys;
    // The value at `time` (clamped to the keys).
    void Evaluate(float time, float (&out)[4]) const;
  };
  struct State {
    std::string name;
    float duration = 0;
    bool loop = false;
    float speed = 1;
    std::string next;
    std::vector<Curve> curves;
  };
  struct Transition {
    std::string from;  // "*" or "" for any state
    std::string trigger;
    std::string to;
  };

  std::string defaultState;
  std::vector<State> states;
  std::vector<Transition> transitions;

  // -1 when there is no such state.
  int FindState(std::string_view name) const;
  bool UsesTrigger(std::string_view trigger) const;

  // Throws std::runtime_error naming the problem (unknown state in a transition, bad keys…).
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& data);
};

}  // namespace platform
