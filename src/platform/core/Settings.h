#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The settings file is missing, malformed or lacks a value.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deployment values (telemetry address, package id, version text, keys, links…) read from the
// settings file shipped with the content ("settings.json") or named on the command line.
class Settings {
 public:
  // Reads the file; throws SettingsError with the file name and the reason.
  static void LoadFile(const std::filesystem::path& file);
  static void LoadJson(const nlohmann::json& values);
  static bool loaded();

  static bool Has(std::string_view key);
  // The value, or `fallback` when the key is absent. A value of the wrong type throws.
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool GetBool(std::string_view key, bool fallback = false);
  static double GetNumber(std::string_view key, double fallback = 0);
  static std::vector<std::string> GetStringList(std::string_view key);
  // Sets one value (command-line overrides and tests).
  static void Set(std::string_view key, nlohmann::json value);
  static const nlohmann::json& All();
  static void Reset();
};

}  // namespace platform
