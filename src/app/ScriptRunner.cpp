/*
 * Plays a JSON array of steps against a running game, one after the other, and stops at the first
 * that fails. Load and Parse produce the array, Run walks it, and RunStep carries out one step and
 * answers with an error text, empty for success. Waiting, until and the input driver all advance
 * the game through Frame, which remembers in quit_ that the game has ended, so no step runs a
 * frame after that.
 */
#include "app/ScriptRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameStateDump.h"
#include "app/TreeDump.h"
#include "platform/core/JsonText.h"

namespace app {

namespace {

// Leaves out unchanged when the value is not a pair of numbers.
bool ReadPoint(const nlohmann::json& j, platform::Vector2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

// Refuses negative numbers and also fractions and floats such as 3.0, since only integer JSON
// types pass.
bool IsCount(const nlohmann::json& j) {
  return j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0);
}

}  // namespace

std::optional<nlohmann::json> ScriptRunner::Parse(const std::string& text, std::string& error) {
  auto parsed = platform::ParseJson(text, "the script", error);
  if (!parsed) return std::nullopt;
  nlohmann::json steps = std::move(*parsed);
  if (!steps.is_array()) {
    error = "the script must be a JSON array of steps";
    return std::nullopt;
  }
  return steps;
}

std::optional<nlohmann::json> ScriptRunner::Load(const std::string& file, std::string& error) {
  const auto text = platform::ReadTextFile(file, error);
  if (!text) {
    error = "cannot read the script: " + error;
    return std::nullopt;
  }
  auto steps = Parse(*text, error);
  if (!steps) error = file + ": " + error;
  return steps;
}

// The expected value is a partial pattern: objects are compared key by key, recursively, and extra
// keys in the actual value are ignored. {"a": {"b": 1}} matches {"a": {"b": 1, "c": 2}}. Anything
// else, arrays included, must be equal as a whole.
bool ScriptRunner::Matches(const nlohmann::json& actual, const nlohmann::json& expected) {
  if (!expected.is_object()) return actual == expected;
  if (!actual.is_object()) return false;
  for (auto& [key, value] : expected.items()) {
    auto it = actual.find(key);
    if (it == actual.end() || !Matches(*it, value)) return false;
  }
  return true;
}

// The input driver gets Frame rather than runFrame itself, so a quit in the middle of a tap or
// stroke is seen by Run as well.
ScriptRunner::ScriptRunner(Context context)
    : context_(std::move(context)), input_([this] { return Frame(); }) {
  if (!context_.out) context_.out = &std::cout;
}

// Once runFrame has returned false it is not called again; later calls just return false.
bool ScriptRunner::Frame() {
  if (quit_) return false;
  quit_ = !context_.runFrame();
  return !quit_;
}

// A quit during the last step still counts as success. If the game quits in step 1 of 3 without an
// error, i moves on and the failure is reported for step 2, counted from 1. A step's own error
// takes precedence over the quit.
int ScriptRunner::Run(const nlohmann::json& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    std::string error = quit_ ? "the game has quit" : RunStep(steps[i]);
    if (error.empty() && quit_ && i + 1 < steps.size()) {
      // The remaining steps cannot run; name the first of them.
      ++i;
      error = "the game has quit";
    }
    if (!error.empty()) {
      nlohmann::ordered_json line = {{"error", error}, {"step", i + 1}, {"command", steps[i]}};
      *context_.out << line.dump() << std::endl;
      return kStepFailed;
    }
  }
  return 0;
}

std::string ScriptRunner::RunStep(const nlohmann::json& step) {
  if (!step.is_object()) return "a step must be a JSON object";
  auto has = [&](const char* key) { return step.contains(key); };
  const size_t keys = step.size();
  auto& out = *context_.out;

  // Handled before the one-key check because until is the only step that may carry a second key,
  // max.
  if (has("until")) return keys == 1 || (keys == 2 && has("max")) ? RunUntil(step) : "unknown step";
  if (keys != 1) return "unknown step";
  if (has("wait")) {
    if (!IsCount(step["wait"])) return "wait needs a whole number of frames";
    for (long long n = step["wait"].get<long long>(); n > 0; --n)
      if (!Frame()) break;
    // A quit while waiting is no error of this step; Run decides by whether more steps follow.
    return "";
  }
  if (has("tap")) {
    if (!step["tap"].is_string()) return "tap needs an object path";
    std::string error;
    if (!input_.Tap(context_.scene(), step["tap"].get<std::string>(), error)) return error;
    return "";
  }
  if (has("tap_at")) {
    platform::Vector2 p;
    if (!ReadPoint(step["tap_at"], p)) return "tap_at needs a point [x, y]";
    input_.TapAt(p);
    return "";
  }
  if (has("stroke")) {
    const auto& points = step["stroke"];
    if (!points.is_array() || points.empty()) return "stroke needs a list of points [[x, y], …]";
    // All points are converted before any input is sent, so a bad point leaves the game untouched.
    std::vector<platform::Vector2> stroke(points.size());
    for (size_t i = 0; i < points.size(); ++i)
      if (!ReadPoint(points[i], stroke[i]))
        return "stroke point " + std::to_string(i + 1) + " is not a point [x, y]";
    input_.Stroke(stroke);
    return "";
  }
  if (has("key")) {
    // Comparing JSON values also refuses a key that is not a string.
    if (step["key"] != "back") return "unknown key (only \"back\" is known)";
    input_.PressBack();
    return "";
  }
  if (has("dump")) {
    if (step["dump"] != true) return "dump needs true";
    out << GameStateDump::Json(&context_.scene()).dump() << std::endl;
    return "";
  }
  if (has("tree")) {
    if (step["tree"] != true) return "tree needs true";
    const auto roots =
        context_.levelRoots ? context_.levelRoots() : std::vector<platform::GameObject*>{};
    for (auto& line : TreeDump::Lines(context_.scene(), roots)) out << line.dump() << "\n";
    out.flush();
    return "";
  }
  if (has("screenshot")) {
    if (!step["screenshot"].is_string() || step["screenshot"].get<std::string>().empty())
      return "screenshot needs a file name";
    if (!context_.screenshot) return "screenshots are not available here";
    return context_.screenshot(step["screenshot"].get<std::string>());
  }
  return "unknown step";
}

// Looks at the state before running a frame, so a condition that already holds costs none. With
// max 3 the state is checked up to four times with three frames between; with max 0 it is checked
// once and no frame runs.
std::string ScriptRunner::RunUntil(const nlohmann::json& step) {
  const auto& expected = step["until"];
  if (!expected.is_object() || expected.empty())
    return "until needs an object of state fields and their values";
  long long max = kDefaultUntilFrames;
  if (step.contains("max")) {
    if (!IsCount(step["max"])) return "max needs a whole number of frames";
    max = step["max"].get<long long>();
  }
  for (long long n = 0;; ++n) {
    const auto state = GameStateDump::Json(&context_.scene());
    if (Matches(state, expected)) return "";
    if (n >= max) {
      // Name the fields that still differ, so the failure says what was seen.
      nlohmann::json seen = nlohmann::json::object();
      // Lists each expected top-level field with its whole current value, including those that
      // already match; a field absent from the state shows as null.
      for (auto& [key, value] : expected.items())
        seen[key] = state.contains(key) ? state[key] : nlohmann::json(nullptr);
      return "until: not reached after " + std::to_string(max) + " frames (seen " + seen.dump() +
             ")";
    }
    if (!Frame()) return "the game has quit";
  }
}

}  // namespace app
