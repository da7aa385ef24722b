#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace platform {

// Rich-text markup of UI texts: "<color=#FF6000>…</color>" (also #RRGGBBAA and the names
// red, green, blue, white, black, yellow, orange), nested; "<b>", "<i>" and "<size=…>" with
// their closing tags are removed. Anything else that looks like a tag stays as written.
class RichText {
 public:
  struct Run {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const Run&) const = default;
  };
  // Runs of `text` in order; untagged text takes `base`. Adjacent runs differ in colour/weight.
  static std::vector<Run> Parse(std::string_view text, Color base);
  // The text without its tags.
  static std::string Strip(std::string_view text);
};

}  // namespace platform
