#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture2D.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A UI text: `fontSize` canvas units high, aligned in its rectangle, wrapped at spaces to the
// rectangle's width (unless `wrap` is off), with rich-text colour tags when `richText`. The
// font follows the script of each piece of text (Latin, Hangul, Arabic) unless `font` names one.
// A text whose first strong character is right-to-left reads right to left, with its numbers
// and Latin words kept in their own order (Bidi). Every text is drawn `sizeScale` times larger
// (the player's text size), shrunk back as far as needed to fit its rectangle, never below
// `fontSize`.
class Text : public Graphic {
 public:
  // The player's text size as a factor of the authored sizes (1: as authored).
  static inline float sizeScale = 1.0f;

  std::string text;
  int fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  // A font name of FontLibrary ("" picks by script).
  std::string font;
  bool bold = false;
  float lineSpacing = 1.0f;
  bool wrap = true;

  Text() { raycastTarget = false; }

  void SetText(std::string value) { text = std::move(value); }
  const std::string& GetText() const { return text; }

  struct Piece {
    std::string text;
    std::string font;
    Color color;
    bool bold = false;
    float width = 0;  // pixels at the layout size
    int level = 0;    // bidirectional embedding level; odd levels are drawn right to left
    bool rightToLeft() const { return level % 2 == 1; }
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
  };
  // The lines of the text at a pixel size, wrapped at `maxWidth` pixels (0: no wrapping), each
  // with its pieces in visual order from left to right.
  std::vector<Line> Layout(int pixelSize, float maxWidth) const;
  // Width and height in canvas units the text needs without wrapping.
  Vector2 preferredSize() const;
  // The pixel size the text is drawn at with `pixelsPerUnit` pixels per canvas unit: the
  // authored size times sizeScale, or the largest size down to the authored one that fits.
  int DrawnPixelSize(float pixelsPerUnit) const;
  // Whether the text, drawn at DrawnPixelSize, stays inside its rectangle: no line wider than
  // it (a word too long to wrap overflows) and the lines no taller than it.
  bool FitsRect(float pixelsPerUnit = 1.0f) const;

  void DrawGraphic(DrawContext& context) override;

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("richText", richText);
    v.Field("font", font);
    v.Field("bold", bold);
    v.Field("lineSpacing", lineSpacing);
    v.Field("wrap", wrap);
  }

 private:
  bool FitsAt(int pixelSize, float pixelsPerUnit) const;
  // The last DrawnPixelSize answer and what it depended on, so a still text is measured once.
  struct SizeCache {
    std::string text;
    float pixelsPerUnit = 0;
    int base = 0, scaled = 0;
    float width = 0, height = 0;
    int answer = 0;
  };
  mutable SizeCache sizeCache_;
  // The lines last drawn and everything they were laid out from, with the glyph images of
  // their pieces: a text that did not change is neither laid out nor looked up again.
  struct DrawCache {
    std::string text;
    std::string font;
    float r = -1, g = -1, b = -1;
    bool richText = false, bold = false;
    int pixelSize = 0;
    float maxWidth = 0;
    uint64_t fontGeneration = 0;
    std::vector<Line> lines;
    std::vector<std::shared_ptr<const Texture2D>> glyphs;  // one per piece, in line order
  };
  // The cached lines for this size and width, laid out again when anything they depend on
  // changed.
  const DrawCache& LinesFor(int pixelSize, float maxWidth);
  DrawCache drawCache_;
};

}  // namespace platform
