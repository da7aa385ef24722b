#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/render/Texture2D.h"

namespace platform {

// TrueType fonts by name, rendered with SDL_ttf (HarfBuzz shaping, so Arabic letters join; a
// piece is laid out right to left when asked, see Bidi for which pieces are). No single font covers
// every script the game ships: "latin" (DejaVu Sans), "hangul" (Nanum Gothic) and "arabic" (Noto
// Sans Arabic) are looked up in the content's "fonts" folder and then in the system font folders,
// and a text picks the font of its script unless it names one. The localisation layer sets the
// default font per locale.
class FontLibrary {
 public:
  enum class Script { Latin, Hangul, Arabic };
  struct Segment {
    std::string text;
    std::string font;
    bool rightToLeft = false;
  };

  // The font used for text of `script` (the default font for Latin and other scripts).
  static std::string FontFor(Script script);
  // The script of a code point (Latin for everything neither Hangul nor Arabic).
  static Script ScriptOf(char32_t codepoint);
  // Splits a run into pieces of one script each; neutral characters join their neighbours.
  static std::vector<Segment> Split(std::string_view text, std::string_view requestedFont);
  // Whether the first strong character of `text` is right-to-left.
  static bool IsRightToLeft(std::string_view text);

  // Size of `text` in pixels at `pixelSize`; (0, 0) without the font.
  static Vector2 Measure(const std::string& font, int pixelSize, std::string_view text,
                         bool bold = false, bool rightToLeft = false);
  // Distance between baselines of consecutive lines, pixels.
  static int LineSkip(const std::string& font, int pixelSize);
  // White glyphs on transparent pixels (tinted when drawn), laid out left to right or right to
  // left (the first character at the right); cached. Nullptr without the font.
  static std::shared_ptr<const Texture2D> Render(const std::string& font, int pixelSize,
                                                 std::string_view text, bool bold = false,
                                                 bool rightToLeft = false);
  // Whether the font has a glyph for every code point of `text` (tests for missing boxes).
  static bool HasGlyphs(const std::string& font, std::string_view text);

  // The font for Latin and unmarked text ("latin" unless a locale changes it).
  static void SetDefaultFont(std::string name);
  static const std::string& defaultFont();
  // Adds or replaces a font name → file.
  static void RegisterFont(const std::string& name, const std::string& file);
  static void Reset();
  // Changes whenever the same text may lay out or render differently: a font registered, the
  // default font changed, a reset. Callers that keep layouts compare it.
  static uint64_t generation();
};

}  // namespace platform
