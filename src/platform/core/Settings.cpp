/*
 * Holds one process-wide JSON object of settings and hands out typed values from it. LoadFile
 * reads and parses a file and passes the result to LoadJson, which checks the types of the known
 * keys before it replaces the stored object. The getters go through Lookup and check the type
 * again, because Set stores values unchecked. A load drops whatever Set wrote before it, so
 * overrides must come after the load.
 */
#include "platform/core/Settings.h"

#include <fstream>

#include "platform/core/JsonText.h"
#include "platform/core/StaticReset.h"

namespace platform {

namespace {

struct SettingsState {
  nlohmann::json values = nlohmann::json::object();
  bool loaded = false;
};

// A function-local static is built at first use, so the order of static initialisation does not
// matter.
SettingsState& State() {
  static SettingsState state;
  return state;
}

void ResetSettings() { State() = SettingsState(); }
PLATFORM_STATIC_RESET(ResetSettings);

// Null when the key is absent. A key that holds JSON null counts as present, so the getters throw
// for it instead of returning the fallback. The pointer goes into the live object and must not be
// kept across a load or a reset.
const nlohmann::json* Lookup(std::string_view key) {
  auto& v = State().values;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &*it;
}

[[noreturn]] void WrongType(std::string_view key, const char* expected) {
  throw SettingsError("setting '" + std::string(key) + "' must be " + expected);
}

enum class Kind { String, Bool, Number, StringList };

// The type of every setting the game reads. A value of another type would make the code that
// reads it fail much later (a level that never ends, a menu that never comes), so it stops the
// start instead. The message names the key only: some values are secrets.
struct Known {
  const char* key;
  Kind kind;
};
constexpr Known kKnown[] = {
    {"telemetry_base_url", Kind::String},
    {"bundle_id", Kind::String},
    {"version", Kind::String},
    {"ad_unit_id", Kind::String},
    {"test_devices", Kind::StringList},
    {"analytics_key", Kind::String},
    {"share_link", Kind::String},
    {"privacy_url", Kind::String},
    {"save_key", Kind::String},
    {"cloud_dir", Kind::String},
    {"consent_required", Kind::Bool},
    {"consent_debug_geography_eea", Kind::Bool},
    {"ready_level_sketch", Kind::Bool},
    {"screen_shake", Kind::Bool},
    {"locale", Kind::String},
};

void CheckTypes(const nlohmann::json& values) {
  for (const Known& known : kKnown) {
    const auto it = values.find(known.key);
    // A known key may be absent; keys outside the table are not checked at all.
    if (it == values.end()) continue;
    switch (known.kind) {
      case Kind::String:
        if (!it->is_string()) WrongType(known.key, "a string");
        break;
      case Kind::Bool:
        if (!it->is_boolean()) WrongType(known.key, "true or false");
        break;
      case Kind::Number:
        if (!it->is_number()) WrongType(known.key, "a number");
        break;
      case Kind::StringList:
        if (!it->is_array()) WrongType(known.key, "an array of strings");
        for (const auto& e : *it)
          if (!e.is_string()) WrongType(known.key, "an array of strings");
        break;
    }
  }
}

}  // namespace

void Settings::LoadFile(const std::filesystem::path& file) {
  std::string error;
  const auto text = ReadTextFile(file, error);
  if (!text) throw SettingsError("settings file " + error);
  // The message names the place only: the file holds secrets that must not be echoed.
  const auto parsed = ParseJson(*text, file.string(), error);
  if (!parsed) throw SettingsError("settings file " + error);
  const nlohmann::json& j = *parsed;
  if (!j.is_object())
    throw SettingsError("settings file " + file.string() + " must hold an object");
  // Puts the file name in front of the key error, for example "settings file settings.json:
  // setting 'locale' must be a string".
  try {
    LoadJson(j);
  } catch (const SettingsError& e) {
    throw SettingsError("settings file " + file.string() + ": " + e.what());
  }
}

void Settings::LoadJson(const nlohmann::json& values) {
  if (!values.is_object()) throw SettingsError("settings must be a JSON object");
  CheckTypes(values);
  // Reached only once the checks have passed, so a rejected load leaves the earlier settings in
  // place.
  State().values = values;
  State().loaded = true;
}

bool Settings::loaded() { return State().loaded; }

bool Settings::Has(std::string_view key) { return Lookup(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  const auto* v = Lookup(key);
  if (!v) return std::string(fallback);
  if (!v->is_string()) WrongType(key, "a string");
  return v->get<std::string>();
}

bool Settings::GetBool(std::string_view key, bool fallback) {
  const auto* v = Lookup(key);
  if (!v) return fallback;
  // Nothing is converted: 0, 1 or the text "true" throws.
  if (!v->is_boolean()) WrongType(key, "true or false");
  return v->get<bool>();
}

double Settings::GetNumber(std::string_view key, double fallback) {
  const auto* v = Lookup(key);
  if (!v) return fallback;
  // Whole numbers pass too and come back as double.
  if (!v->is_number()) WrongType(key, "a number");
  return v->get<double>();
}

std::vector<std::string> Settings::GetStringList(std::string_view key) {
  const auto* v = Lookup(key);
  // An absent key and an empty array both give an empty list.
  if (!v) return {};
  if (!v->is_array()) WrongType(key, "an array of strings");
  std::vector<std::string> out;
  for (auto& e : *v) {
    if (!e.is_string()) WrongType(key, "an array of strings");
    out.push_back(e.get<std::string>());
  }
  return out;
}

void Settings::Set(std::string_view key, nlohmann::json value) {
  State().values[std::string(key)] = std::move(value);
}

const nlohmann::json& Settings::All() { return State().values; }

void Settings::Reset() { ResetSettings(); }

}  // namespace platform
