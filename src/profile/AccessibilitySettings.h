#pragma once

#include <string>

#include "platform/core/Event.h"

// The player's accessibility switches, kept in their own file of the data directory
// ("accessibility.json") so the save file's format stays as it is. Every switch is off by
// default; a missing, unreadable or malformed file gives the defaults (a bad field alone falls
// back to its own default). Changing a switch writes the file at once and raises `onChanged`.
class AccessibilitySettings {
 public:
  static constexpr const char* kFileName = "accessibility.json";
  // The text sizes offered, in per cent of the authored sizes.
  static constexpr int kTextScales[] = {100, 125, 150};

  // The ready screen's buttons and ink gauge on the other side (for a left hand).
  bool leftHanded = false;
  // Targets, protected objects and villains also told apart by a shape and an outline mark.
  bool shapeCues = false;
  // Text drawn at this per cent of its authored size, as far as its box allows (100, 125, 150).
  int textScale = 100;
  // No screen shake, no flashes and camera changes that cut instead of blending.
  bool reducedMotion = false;

  static AccessibilitySettings& Instance();
  // Raised after any switch changed (and after Load).
  static platform::Event<> onChanged;

  // Reads the file of the data directory; the defaults when it is absent or bad.
  void Load();
  // Writes the file atomically; false (with a log line) when it cannot be written.
  bool Save() const;
  static std::string FilePath();

  // The switches as the file holds them, and read back from a file's text: unknown fields are
  // ignored, a field of the wrong type or an unoffered text size keeps its default.
  std::string ToJson() const;
  static AccessibilitySettings FromJson(const std::string& text);

  // Flips a switch (or steps the text size to the next one offered), saves and raises onChanged.
  void ToggleLeftHanded();
  void ToggleShapeCues();
  void ToggleReducedMotion();
  void NextTextScale();

  bool operator==(const AccessibilitySettings&) const = default;

 private:
  // Pushes the switches the engine applies itself (text size, camera cuts) and raises onChanged.
  void Changed();
};
