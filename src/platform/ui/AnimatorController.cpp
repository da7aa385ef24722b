/*
 * Turns a JSON description of an animation state machine into a checked AnimatorController and
 * samples its curves. The loader registered here hands the parsed JSON to FromJson, which reads
 * the states with their curves and keys first, and then checks the names that refer to states.
 * Problems travel as exceptions, and the loader adds the file name to them. After loading,
 * Evaluate relies on the key order set up here.
 */
#include "platform/ui/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/assets/AssetStore.h"
#include "platform/core/Color.h"

namespace platform {

namespace {

AnimatedProperty ReadProperty(const std::string& s) {
  if (s == "scale") return AnimatedProperty::Scale;
  if (s == "alpha") return AnimatedProperty::Alpha;
  if (s == "color") return AnimatedProperty::Color;
  if (s == "offset") return AnimatedProperty::Offset;
  if (s == "rotation") return AnimatedProperty::Rotation;
  if (s == "active") return AnimatedProperty::Active;
  throw std::runtime_error("unknown property '" + s + "'");
}

// Components missing from a key stay 0, apart from the two fill-ins at the end of the function.
AnimatorController::Key ReadKey(const nlohmann::json& k, AnimatedProperty property) {
  if (!k.is_array() || k.size() < 2 || !k[0].is_number())
    throw std::runtime_error("a key is [time, value…]");
  AnimatorController::Key key;
  key.time = k[0].get<float>();
  if (property == AnimatedProperty::Color && k[1].is_string()) {
    auto c = Color::FromHex(k[1].get<std::string>());
    if (!c) throw std::runtime_error("bad colour in a key");
    key.value[0] = c->r;
    key.value[1] = c->g;
    key.value[2] = c->b;
    key.value[3] = c->a;
    return key;
  }
  // Values after the fourth are dropped, since a key holds four floats.
  const size_t n = std::min<size_t>(k.size() - 1, 4);
  for (size_t i = 0; i < n; ++i) {
    if (!k[i + 1].is_number()) throw std::runtime_error("key values must be numbers");
    key.value[i] = k[i + 1].get<float>();
  }
  // A single number scales both axes: [0, 0.8] gives the values 0.8, 0.8, 0, 0.
  if (property == AnimatedProperty::Scale && n == 1) key.value[1] = key.value[0];
  // A colour given as r, g, b is opaque; without this its alpha would stay 0.
  if (property == AnimatedProperty::Color && n == 3) key.value[3] = 1;
  return key;
}

// The constant exists for its initializer, which registers the loader during static
// initialization.
[[maybe_unused]] const bool loaderRegistered = AssetStore::RegisterLoader<AnimatorController>(
    [](const nlohmann::json& j, const std::string& file) -> std::shared_ptr<AnimatorController> {
      // The JSON library's own exceptions also derive from std::exception, so a missing field or a
      // wrong type becomes a LoadError too.
      try {
        return AnimatorController::FromJson(j);
      } catch (const std::exception& e) {
        throw LoadError(file + ": " + e.what());
      }
    });

}  // namespace

// Without keys `out` is left untouched, so the caller must fill it beforehand. Times before the
// first key or after the last one take that key's value.
void AnimatorController::Curve::Evaluate(float time, float (&out)[4]) const {
  if (keys.empty()) return;
  if (time <= keys.front().time || keys.size() == 1) {
    std::copy(std::begin(keys.front().value), std::end(keys.front().value), out);
    return;
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& b = keys[i];
    if (time <= b.time) {
      // The earlier tests failed, so `time` lies after a.time and t ends up above 0 and at most 1.
      // With keys [0, 0.8] and [0.5, 1.0], time 0.25 gives t = 0.5 and the value 0.9. Two keys at
      // the same time make a jump: the first one's value holds at that time, and the next span
      // starts from the second.
      const Key& a = keys[i - 1];
      const float span = b.time - a.time;
      const float t = span > 0 ? (time - a.time) / span : 1;
      for (int c = 0; c < 4; ++c) out[c] = a.value[c] + (b.value[c] - a.value[c]) * t;
      return;
    }
  }
  std::copy(std::begin(keys.back().value), std::end(keys.back().value), out);
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::UsesTrigger(std::string_view trigger) const {
  return std::any_of(transitions.begin(), transitions.end(),
                     [&](const Transition& t) { return t.trigger == trigger; });
}

// References are checked only once all states are read, so a state may name a `next` that is
// defined later in the file.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data) {
  if (!data.is_object()) throw std::runtime_error("an animator controller is an object");
  auto c = std::make_shared<AnimatorController>();
  if (data.contains("states")) {
    for (auto& s : data["states"]) {
      State state;
      state.name = s.at("name").get<std::string>();
      // A negative duration becomes 0; the speed is taken as given.
      state.duration = std::max(0.0f, s.value("duration", 0.0f));
      state.loop = s.value("loop", false);
      state.speed = s.value("speed", 1.0f);
      state.next = s.value("next", "");
      if (s.contains("curves"))
        for (auto& cv : s["curves"]) {
          Curve curve;
          curve.target = cv.value("target", "");
          curve.property = ReadProperty(cv.at("property").get<std::string>());
          // The property has to be known before the keys, because ReadKey interprets them by it.
          for (auto& k : cv.at("keys")) curve.keys.push_back(ReadKey(k, curve.property));
          // Evaluate scans forward and needs ascending times. The stable sort keeps keys with
          // equal times in file order, which decides the direction of a jump.
          std::stable_sort(curve.keys.begin(), curve.keys.end(),
                           [](const Key& a, const Key& b) { return a.time < b.time; });
          state.curves.push_back(std::move(curve));
        }
      // Names must be unique, because FindState returns the first match and a second state of that
      // name could not be reached.
      if (c->FindState(state.name) >= 0)
        throw std::runtime_error("state '" + state.name + "' is defined twice");
      c->states.push_back(std::move(state));
    }
  }
  // This must come before the default is read: states.front() is evaluated even when the file
  // names a default state.
  if (c->states.empty()) throw std::runtime_error("an animator controller needs a state");
  c->defaultState = data.value("defaultState", c->states.front().name);
  if (c->FindState(c->defaultState) < 0)
    throw std::runtime_error("default state '" + c->defaultState + "' does not exist");
  for (auto& s : c->states)
    if (!s.next.empty() && c->FindState(s.next) < 0)
      throw std::runtime_error("state '" + s.name + "' goes to unknown state '" + s.next + "'");
  if (data.contains("transitions"))
    for (auto& t : data["transitions"]) {
      Transition tr;
      tr.from = t.value("from", "*");
      tr.trigger = t.at("trigger").get<std::string>();
      tr.to = t.at("to").get<std::string>();
      if (c->FindState(tr.to) < 0)
        throw std::runtime_error("transition on '" + tr.trigger + "' to unknown state '" + tr.to +
                                 "'");
      // Both "" and "*" stand for any state, so neither is looked up.
      if (!tr.from.empty() && tr.from != "*" && c->FindState(tr.from) < 0)
        throw std::runtime_error("transition on '" + tr.trigger + "' from unknown state '" +
                                 tr.from + "'");
      c->transitions.push_back(std::move(tr));
    }
  return c;
}

}  // namespace platform
