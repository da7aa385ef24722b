/*
 * Turns a string into positioned glyph images. Layout is the core: it cuts the text into lines of
 * pieces, each with one font, one colour and one bidirectional level, and the size, fit and
 * drawing code all rely on it. DrawGraphic first gets a pixel size from DrawnPixelSize, then lines
 * and glyph images from LinesFor, and finally places them line by line. Layout works in pixels
 * while rectangles are in canvas units, so pixelsPerUnit converts between the two. Anything new
 * that Layout depends on must also join the comparison in LinesFor, or stale lines are drawn.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/StaticReset.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Bidi.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"

PLATFORM_ENUM_NAMES(platform::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                    "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

namespace platform {

PLATFORM_REGISTER_COMPONENT(Text);

namespace {

void ResetTextSize() { Text::sizeScale = 1.0f; }
PLATFORM_STATIC_RESET(ResetTextSize);

// Splits at spaces, keeping each word's trailing spaces with it.
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (size_t i = 0; i < s.size(); ++i) {
    cur += s[i];
    // A word ends at the last of its spaces: "a  b" gives "a  " and "b". Joined together, the
    // words equal the input byte for byte, which Layout needs to track its offsets.
    if (s[i] == ' ' && (i + 1 == s.size() || s[i + 1] != ' ')) {
      out.push_back(cur);
      cur.clear();
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

std::vector<Text::Line> Text::Layout(int pixelSize, float maxWidth) const {
  // Alpha is left out here and multiplied in by DrawGraphic, so a fade neither counts twice nor
  // forces a new layout.
  const Color opaque{color.r, color.g, color.b, 1};
  std::vector<RichText::Run> runs =
      richText ? RichText::Parse(text, opaque) : std::vector<RichText::Run>{{text, opaque, false}};
  // Embedding levels are found per paragraph of the plain text (the runs joined), all
  // paragraphs taking the direction of the text's first strong character.
  std::string plain;
  for (const auto& run : runs) plain += run.text;
  const bool rightToLeft = FontLibrary::IsRightToLeft(plain);
  std::vector<uint8_t> levels;
  levels.reserve(plain.size());
  for (size_t start = 0; start <= plain.size();) {
    const size_t nl = plain.find('\n', start);
    const size_t end = nl == std::string::npos ? plain.size() : nl;
    const auto par = Bidi::Levels(std::string_view(plain).substr(start, end - start), rightToLeft);
    levels.insert(levels.end(), par.begin(), par.end());
    if (nl == std::string::npos) break;
    // Pieces never contain the newline, but it needs an entry so that `levels` stays indexed by
    // byte position in `plain`.
    levels.push_back(rightToLeft ? 1 : 0);
    start = nl + 1;
  }

  std::vector<Line> lines(1);
  size_t offset = 0;  // of the current run in `plain`
  for (const auto& run : runs) {
    size_t start = 0;
    // Only a newline starts a line; the end of a run does not, so the next run continues on the
    // same line. With `<=`, a run ending in a newline passes once more with an empty part.
    while (start <= run.text.size()) {
      const size_t nl = run.text.find('\n', start);
      const std::string part =
          run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      size_t at = offset + start;  // of the current word in `plain`
      for (const auto& word : Words(part)) {
        std::vector<Piece> pieces;
        float width = 0;
        size_t segAt = at;
        for (auto& seg : FontLibrary::Split(word, font)) {
          // A piece is one font and one level: a number inside Arabic text is its own piece.
          for (size_t i = 0; i < seg.text.size();) {
            const int level = levels[segAt + i];
            size_t j = i;
            while (j < seg.text.size() && levels[segAt + j] == level) ++j;
            Piece p{seg.text.substr(i, j - i), seg.font, run.color, run.bold || bold, 0, level};
            p.width = FontLibrary::Measure(p.font, pixelSize, p.text, p.bold, p.rightToLeft()).x;
            width += p.width;
            pieces.push_back(std::move(p));
            i = j;
          }
          segAt += seg.text.size();
        }
        at += word.size();
        Line& line = lines.back();
        // A word moves to the next line whole, and its trailing spaces count: at maxWidth 100, a
        // line of 60 and a word of 45 wrap. An empty line takes a word of any width, so an
        // overlong word overflows.
        if (maxWidth > 0 && !line.pieces.empty() && line.width + width > maxWidth)
          lines.emplace_back();
        // Fetched again because emplace_back can move the vector's storage and invalidate `line`.
        Line& target = lines.back();
        for (auto& p : pieces) target.pieces.push_back(std::move(p));
        target.width += width;
      }
      if (nl == std::string::npos) break;
      lines.emplace_back();
      start = nl + 1;
    }
    offset += run.text.size();
  }
  // Comes last because wrapping has to fill the lines in reading order; from here on the pieces
  // are in visual order.
  for (auto& line : lines) Bidi::Reorder(line.pieces, [](const Piece& p) { return p.level; });
  return lines;
}

Vector2 Text::preferredSize() const {
  // Laying out at fontSize pixels means one pixel per canvas unit, so the widths need no
  // conversion. sizeScale plays no part, and an empty text still counts as one line high.
  const auto lines = Layout(fontSize, 0);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  const float lineHeight =
      FontLibrary::LineSkip(FontLibrary::defaultFont(), fontSize) * lineSpacing;
  return {w, lineHeight * lines.size()};
}

bool Text::FitsAt(int pixelSize, float pixelsPerUnit) const {
  const UIRect r = rect();
  const float width = r.width * pixelsPerUnit, height = r.height * pixelsPerUnit;
  const auto lines = Layout(pixelSize, wrap ? width : 0);
  // Half a pixel of slack for the rounding of glyph widths.
  constexpr float kSlack = 0.5f;
  // Even wrapped lines can be too wide, when a single word exceeds the rectangle.
  for (const auto& line : lines)
    if (line.width > width + kSlack) return false;
  const float lineHeight =
      FontLibrary::LineSkip(FontLibrary::defaultFont(), pixelSize) * lineSpacing;
  return lineHeight * static_cast<float>(lines.size()) <= height + kSlack;
}

int Text::DrawnPixelSize(float pixelsPerUnit) const {
  // For fontSize 36, 2 pixels per unit and sizeScale 1.5, base is 72 and scaled is 108. If 108
  // does not fit, the search covers 72 to 107; base is the fallback and is returned even if it
  // does not fit either.
  const int base = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
  const int scaled =
      std::max(base, static_cast<int>(std::lround(fontSize * sizeScale * pixelsPerUnit)));
  if (scaled == base) return base;
  const UIRect r = rect();
  auto& c = sizeCache_;
  // Answers are at least 1, so 0 marks a cache that was never filled.
  if (c.answer > 0 && c.pixelsPerUnit == pixelsPerUnit && c.base == base && c.scaled == scaled &&
      c.width == r.width && c.height == r.height && c.text == text)
    return c.answer;
  int answer = base;
  if (FitsAt(scaled, pixelsPerUnit)) {
    answer = scaled;
  } else {
    // The largest size that fits, between the authored one and the scaled one.
    int lo = base, hi = scaled - 1;
    while (lo < hi) {
      // Rounds up so that `lo = mid` always advances: for 72 and 73 it tries 73, whereas rounding
      // down would try 72 forever.
      const int mid = (lo + hi + 1) / 2;
      if (FitsAt(mid, pixelsPerUnit))
        lo = mid;
      else
        hi = mid - 1;
    }
    answer = lo;
  }
  c = {text, pixelsPerUnit, base, scaled, r.width, r.height, answer};
  return answer;
}

bool Text::FitsRect(float pixelsPerUnit) const {
  // Matches the early return of DrawGraphic: nothing is drawn, so nothing can overflow.
  if (text.empty() || fontSize <= 0) return true;
  return FitsAt(DrawnPixelSize(pixelsPerUnit), pixelsPerUnit);
}

const Text::DrawCache& Text::LinesFor(int pixelSize, float maxWidth) {
  DrawCache& c = drawCache_;
  // Read before the layout, so if laying out advances the generation, the next call sees a
  // mismatch and lays out again.
  const uint64_t generation = FontLibrary::generation();
  if (c.pixelSize == pixelSize && c.maxWidth == maxWidth && c.fontGeneration == generation &&
      c.richText == richText && c.bold == bold && c.r == color.r && c.g == color.g &&
      c.b == color.b && c.text == text && c.font == font)
    return c;
  c.lines = Layout(pixelSize, maxWidth);
  // Images are stored in line and piece order, a null one included, because DrawGraphic walks the
  // list with a single running index.
  c.glyphs.clear();
  for (const auto& line : c.lines)
    for (const auto& piece : line.pieces)
      c.glyphs.push_back(
          FontLibrary::Render(piece.font, pixelSize, piece.text, piece.bold, piece.rightToLeft()));
  c.text = text;
  c.font = font;
  c.r = color.r;
  c.g = color.g;
  c.b = color.b;
  c.richText = richText;
  c.bold = bold;
  c.pixelSize = pixelSize;
  c.maxWidth = maxWidth;
  c.fontGeneration = generation;
  return c;
}

void Text::DrawGraphic(DrawContext& context) {
  if (text.empty() || fontSize <= 0) return;
  const float ppu = context.pixelsPerUnit();
  // Later steps divide by this value.
  if (ppu < 0.01f) return;
  const int px = DrawnPixelSize(ppu);
  const UIRect r = rect();
  const DrawCache& cache = LinesFor(px, wrap ? r.width * ppu : 0);
  const auto& lines = cache.lines;
  size_t glyphIndex = 0;
  const float lineHeight =
      FontLibrary::LineSkip(FontLibrary::defaultFont(), px) * lineSpacing / ppu;
  const float blockHeight = lineHeight * lines.size();
  // Relies on the declared order of TextAnchor: MiddleRight is 5, giving column 2 and row 1.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // The upper edge of the first line, with y pointing up. For a rectangle from 0 to 100 and a
  // block of 40, the middle row starts at 70 and ends at 30.
  float top = r.y + r.height;
  if (row == 1) top = r.y + r.height * 0.5f + blockHeight * 0.5f;
  if (row == 2) top = r.y + blockHeight;
  for (const auto& line : lines) {
    const float w = line.width / ppu;
    float x = r.x;
    if (column == 1) x = r.x + (r.width - w) * 0.5f;
    if (column == 2) x = r.x + r.width - w;
    for (const auto& piece : line.pieces) {
      const auto& glyphs = cache.glyphs[glyphIndex++];
      if (glyphs) {
        const float gw = glyphs->width() / ppu, gh = glyphs->height() / ppu;
        // Glyph images of other fonts can be taller; centre them on the line.
        const float y = top - (lineHeight - gh) * 0.5f;
        Color c = piece.color;
        c.a *= color.a;  // fades apply to tagged colours too
        context.DrawTexture(*glyphs, {x, y - gh}, {x + gw, y}, c);
      }
      // Advances by the measured width, not the image's, and also when there is no image, so later
      // pieces keep their place.
      x += piece.width / ppu;
    }
    top -= lineHeight;
  }
}

}  // namespace platform
