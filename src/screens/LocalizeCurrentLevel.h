#pragma once

#include <string>

// The text variable "currentLevel" of localised strings: the profile's LastOpenStage,
// zero-based as stored ("{currentLevel+1}" shows the level number).
class LocalizeCurrentLevel {
 public:
  static constexpr const char* kVariableName = "currentLevel";
  static int GetSourceValue();
  static std::string GetValue() { return std::to_string(GetSourceValue()); }
};
