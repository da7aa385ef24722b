/*
 * Turns the play-level arguments into one stroke and one zero-based level, or into an error
 * message. Parse walks the arguments as option and value pairs, notes which it has seen, and
 * settles the level only after the loop, so --level and --code may come in either order. A
 * --stroke value other than "hint" or "stick" is taken as a file name and goes through ReadStroke,
 * which checks each point before storing it as floats.
 */
#include "app/PlayLevelRequest.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "play/SolutionCode.h"

namespace app {

// A repeated --level or --stroke is accepted and the later one decides. --code cannot be joined
// with --stroke or with a second --code, whichever comes first.
std::optional<PlayLevelRequest> PlayLevelRequest::Parse(const std::vector<std::string>& args,
                                                        std::string& error) {
  PlayLevelRequest request;
  bool haveLevel = false, haveStroke = false, haveCode = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--level" && arg != "--stroke" && arg != "--code") {
      error = "play-level does not know '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    // The next argument is the value whatever it looks like: "--level --stroke" tries to read
    // "--stroke" as the level number and fails there.
    const std::string& value = args[++i];
    if (arg == "--code") {
      std::string why;
      // Decoded before the check for a second stroke, so a malformed code reports its own reason
      // even when --stroke was given too.
      const auto code = SolutionCode::Decode(value, why);
      if (!code) {
        error = "--code: " + why;
        return std::nullopt;
      }
      if (haveCode || haveStroke) {
        error = "play-level takes one stroke: --stroke or --code";
        return std::nullopt;
      }
      request.codeLevel = code->level;
      request.stroke = Autoplay::Stroke::Points;
      request.points = code->points;
      haveCode = true;
    } else if (arg == "--level") {
      int n = 0;
      auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // from_chars stops at the first character that is not part of the number, so the end pointer
      // must be checked to refuse "12x". The error code covers an empty value and one too large
      // for int, and n < 1 refuses 0 and negatives.
      if (ec != std::errc() || ptr != value.data() + value.size() || n < 1) {
        error = "--level needs a level number counted from 1, not '" + value + "'";
        return std::nullopt;
      }
      request.level = n - 1;
      haveLevel = true;
    } else if (haveCode) {
      error = "play-level takes one stroke: --stroke or --code";
      return std::nullopt;
    } else if (value == "hint") {
      request.stroke = Autoplay::Stroke::Hint;
      haveStroke = true;
    } else if (value == "stick") {
      request.stroke = Autoplay::Stroke::Stick;
      haveStroke = true;
    } else {
      auto points = ReadStroke(value, error);
      // ReadStroke has already set the error.
      if (!points) return std::nullopt;
      request.stroke = Autoplay::Stroke::Points;
      request.points = std::move(*points);
      haveStroke = true;
    }
  }
  if (haveCode) {
    // Both levels are zero-based here and go back to counting from 1 in the message: a code for
    // level 4 with --level 3 compares 4 with 2 and reports level 5, not level 3.
    if (haveLevel && request.level != *request.codeLevel) {
      error = "--code is a stroke for level " + std::to_string(*request.codeLevel + 1) +
              ", not level " + std::to_string(request.level + 1);
      return std::nullopt;
    }
    request.level = *request.codeLevel;
    return request;
  }
  if (!haveLevel || !haveStroke) {
    error = "play-level needs --level N and --stroke hint|stick|FILE, or --code CODE";
    return std::nullopt;
  }
  return request;
}

std::optional<std::vector<platform::Vector2>> PlayLevelRequest::ReadStroke(const std::string& file,
                                                                           std::string& error) {
  std::string why;
  const auto text = platform::ReadTextFile(file, why);
  if (!text) {
    error = "cannot read the stroke file '" + file + "': " + why;
    return std::nullopt;
  }
  const auto parsed = platform::ParseJson(*text, "the stroke file '" + file + "'", why);
  if (!parsed) {
    error = why;
    return std::nullopt;
  }
  const nlohmann::json& doc = *parsed;
  if (!doc.is_array()) {
    error = "the stroke file '" + file + "' is not a JSON array of [x, y] points";
    return std::nullopt;
  }
  std::vector<platform::Vector2> points;
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& p = doc[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
        !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) {
      error = "the stroke file '" + file + "': point " + std::to_string(i) +
              " is not an [x, y] pair of numbers";
      return std::nullopt;
    }
    // The game holds points as floats; a larger number would turn into infinity there.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    if (std::fabs(p[0].get<double>()) > kFloatMax || std::fabs(p[1].get<double>()) > kFloatMax) {
      error = "the stroke file '" + file + "': point " + std::to_string(i) +
              " has a coordinate outside the range of a float";
      return std::nullopt;
    }
    points.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  // An empty array passes the loop untouched and is refused here, as is a single point.
  if (points.size() < 2) {
    error = "the stroke file '" + file + "' needs at least two points";
    return std::nullopt;
  }
  return points;
}

}  // namespace app
