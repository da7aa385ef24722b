/*
 * Keeps the player's accessibility choices in one instance, created on first use, and stores them
 * as JSON. Load replaces the fields with the file's values and uses the defaults for what is
 * absent or invalid. Each change made by the player updates its field, saves, then calls Changed,
 * which hands the text scale and reduced motion to the platform's static settings and notifies the
 * listeners.
 */
#include "profile/AccessibilitySettings.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/camera/CameraBrain.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Text.h"

platform::Event<> AccessibilitySettings::onChanged;

namespace {

// A function-local static is built on first call, so it is ready whatever order the static
// initialisers run in.
std::unique_ptr<AccessibilitySettings>& Holder() {
  static std::unique_ptr<AccessibilitySettings> instance;
  return instance;
}

void ResetAccessibilitySettings() {
  // References obtained from Instance before this point dangle; the next call builds a new object
  // with the defaults.
  Holder().reset();
  AccessibilitySettings::onChanged.Clear();
}
PLATFORM_STATIC_RESET(ResetAccessibilitySettings);

bool Offered(int scale) {
  const auto& all = AccessibilitySettings::kTextScales;
  return std::find(std::begin(all), std::end(all), scale) != std::end(all);
}

}  // namespace

AccessibilitySettings& AccessibilitySettings::Instance() {
  auto& holder = Holder();
  if (!holder) holder = std::make_unique<AccessibilitySettings>();
  return *holder;
}

std::string AccessibilitySettings::FilePath() {
  return (platform::Storage::persistentDataPath() / kFileName).string();
}

std::string AccessibilitySettings::ToJson() const {
  nlohmann::json j = {{"left_handed", leftHanded},
                      {"shape_cues", shapeCues},
                      {"text_scale", textScale},
                      {"reduced_motion", reducedMotion}};
  return j.dump(2) + "\n";
}

AccessibilitySettings AccessibilitySettings::FromJson(const std::string& text) {
  AccessibilitySettings s;
  // The false argument turns parse exceptions off: a syntax error yields a discarded value, which
  // is not an object and takes the default path below.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    platform::Debug::LogWarning(std::string(kFileName) +
                                " is not a JSON object; accessibility settings are the defaults");
    return s;
  }
  auto flag = [&](const char* key, bool& field) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    // Only a JSON boolean is accepted; a 1 or a quoted "true" leaves the default and logs a
    // warning.
    if (it->is_boolean())
      field = it->get<bool>();
    else
      platform::Debug::LogWarning(std::string(kFileName) + ": '" + key +
                                  "' is not true or false; it stays off");
  };
  flag("left_handed", s.leftHanded);
  flag("shape_cues", s.shapeCues);
  flag("reduced_motion", s.reducedMotion);
  if (const auto it = j.find("text_scale"); it != j.end()) {
    // The type is tested first because get<int> throws on a string. A value written as 125.0 is a
    // float to the parser and is refused.
    if (it->is_number_integer() && Offered(it->get<int>()))
      s.textScale = it->get<int>();
    else
      platform::Debug::LogWarning(std::string(kFileName) +
                                  ": 'text_scale' must be 100, 125 or 150; it stays 100");
  }
  return s;
}

void AccessibilitySettings::Load() {
  const auto read = platform::Storage::Read(FilePath());
  AccessibilitySettings loaded;
  // A result that is neither ok nor unreadable keeps the defaults without a warning.
  if (read.ok())
    loaded = FromJson(std::string(read.bytes.begin(), read.bytes.end()));
  else if (read.unreadable())
    platform::Debug::LogWarning(std::string(kFileName) + " cannot be read (" + read.reason +
                                "); accessibility settings are the defaults");
  *this = loaded;
  // Runs after a failed read too, so the platform settings match the fields in every case.
  Changed();
}

// A storage exception is logged and becomes false. The callers here ignore the result, so a choice
// that could not be saved still applies while the instance lives.
bool AccessibilitySettings::Save() const {
  try {
    platform::Storage::WriteAllText(FilePath(), ToJson());
    return true;
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("accessibility settings not saved: ") + e.what());
    return false;
  }
}

void AccessibilitySettings::ToggleLeftHanded() {
  leftHanded = !leftHanded;
  Save();
  Changed();
}

void AccessibilitySettings::ToggleShapeCues() {
  shapeCues = !shapeCues;
  Save();
  Changed();
}

void AccessibilitySettings::ToggleReducedMotion() {
  reducedMotion = !reducedMotion;
  Save();
  Changed();
}

void AccessibilitySettings::NextTextScale() {
  const auto& all = kTextScales;
  const auto it = std::find(std::begin(all), std::end(all), textScale);
  // The last scale wraps to the first, and a value not in the list restarts there too. The end
  // test comes first because it + 1 must not be formed from the end iterator.
  textScale = (it == std::end(all) || it + 1 == std::end(all)) ? all[0] : *(it + 1);
  Save();
  Changed();
}

void AccessibilitySettings::Changed() {
  // A textScale of 125 becomes 1.25. Both platform settings are written before the event, so a
  // listener already reads the new values.
  platform::Text::sizeScale = static_cast<float>(textScale) / 100.0f;
  platform::CameraBrain::cutsOnly = reducedMotion;
  onChanged.Invoke();
}
