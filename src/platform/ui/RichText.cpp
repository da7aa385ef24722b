/*
 * Splits marked-up text into runs of one colour and weight. Parse scans once, keeping a colour
 * stack and a bold depth, and flushes the collected text before either changes. Strip joins the
 * text of the same runs, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <optional>

namespace platform {

namespace {

std::optional<Color> NamedColor(std::string_view v) {
  // Quotes are removed only as a matching pair; a colour name must then match exactly, in lower
  // case.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') return Color::FromHex(v);
  struct Name {
    const char* name;
    Color color;
  };
  static const Name names[] = {{"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}},
                               {"blue", {0, 0, 1, 1}},      {"white", {1, 1, 1, 1}},
                               {"black", {0, 0, 0, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}},
                               {"orange", {1, 0.65f, 0, 1}}};
  for (auto& n : names)
    if (v == n.name) return n.color;
  return std::nullopt;
}

}  // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view text, Color base) {
  std::vector<Run> runs;
  // The base colour stays at the bottom of the stack, so back() is always valid; an extra closing
  // colour tag remains as text.
  std::vector<Color> colors{base};
  int bold = 0;
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    const Run run{current, colors.back(), bold > 0};
    // Equal neighbours merge, so an empty bold pair between a and b yields one run, ab.
    if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold)
      runs.back().text += current;
    else
      runs.push_back(run);
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = true;
        if (tag.starts_with("color=")) {
          if (auto c = NamedColor(tag.substr(6))) {
            flush();
            colors.push_back(*c);
          } else {
            handled = false;
          }
        } else if (tag == "/color") {
          if (colors.size() > 1) {
            flush();
            colors.pop_back();
          } else {
            handled = false;
          }
        } else if (tag == "b") {
          flush();
          ++bold;
        } else if (tag == "/b") {
          flush();
          if (bold > 0) --bold;
        } else if (tag == "i" || tag == "/i" || tag == "/size" || tag.starts_with("size=")) {
          // Accepted and dropped: the renderer has no italics and keeps one size per text.
        } else {
          handled = false;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unknown tag or a lone bracket is copied one character at a time, so a real tag starting
    // right after a stray bracket is still found.
    current += text[i++];
  }
  flush();
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (auto& run : Parse(text, Color::White())) out += run.text;
  return out;
}

}  // namespace platform
