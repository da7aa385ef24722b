// Fonts for the shipped scripts: every piece of text gets a font that has its glyphs.

#include <gtest/gtest.h>

#include "platform/ui/FontLibrary.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// Runs the full sample list under three default fonts, because the unmarked text changes font with
// the default: a font that covers Hangul or Arabic must also cover the accented Latin, digits and
// punctuation here.
TEST(FontLibraryTest, EachScriptGetsAFontWithItsGlyphs) {
  testing_support::Harness h;
  const char* samples[] = {
      "Draw a sword through the hand! 0123456789 %/+-",
      "Élan, façade, Straße, añadir, ĳ, Ünïcödé",
      "검을 그려 손에 닿게 하세요 12/30",
      "ارسم سيفا يلمس اليد ١٢٣",
      "Пример текста",
      "Mixed 한국어 and العربية 42",
  };
  // Also with each locale's default font, which takes the unmarked (Latin) text.
  for (const char* defaultFont : {"latin", "hangul", "arabic"}) {
    SCOPED_TRACE(defaultFont);
    FontLibrary::SetDefaultFont(defaultFont);
    for (const char* text : samples) {
      const auto pieces = FontLibrary::Split(text, "");
      // Stops the test here, since an empty split would skip the loop below and pass without
      // checking a glyph.
      ASSERT_FALSE(pieces.empty()) << text;
      for (const auto& piece : pieces) {
        EXPECT_TRUE(FontLibrary::HasGlyphs(piece.font, piece.text))
            << piece.font << ": " << piece.text;
        EXPECT_GT(FontLibrary::Measure(piece.font, 24, piece.text).x, 0) << piece.text;
      }
    }
  }
}

// Digits and spaces join the piece before them, so "x 12 " keeps its trailing space and "한국 34 "
// its number. The direction of a whole text comes from its first letter, past any leading digits:
// "12 ارسم" is right to left, while "12 abc ارسم" is not, although it contains Arabic.
TEST(FontLibraryTest, SplitsByScriptAndKeepsNeutralCharactersWithTheirNeighbours) {
  const auto pieces = FontLibrary::Split("x 12 한국 34 ب", "");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].font, "latin");
  EXPECT_EQ(pieces[0].text, "x 12 ");
  EXPECT_EQ(pieces[1].font, "hangul");
  EXPECT_EQ(pieces[1].text, "한국 34 ");
  EXPECT_EQ(pieces[2].font, "arabic");
  EXPECT_TRUE(pieces[2].rightToLeft);
  EXPECT_TRUE(FontLibrary::IsRightToLeft("12 ارسم"));
  EXPECT_FALSE(FontLibrary::IsRightToLeft("12 abc ارسم"));
  // A named font is used as it is.
  EXPECT_EQ(FontLibrary::Split("abc 한", "hangul").size(), 1u);
}

TEST(FontLibraryTest, RendersWhiteGlyphsOnTransparentPixels) {
  testing_support::Harness h;
  auto image = FontLibrary::Render("latin", 32, "Hi");
  ASSERT_TRUE(image);
  int ink = 0, clear = 0;
  for (int y = 0; y < image->height(); ++y)
    for (int x = 0; x < image->width(); ++x) {
      const Color c = image->GetPixel(x, y);
      // Counts only nearly opaque, nearly white pixels; half-covered glyph edges fall into neither
      // count.
      if (c.a > 0.9f && c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) ++ink;
      if (c.a == 0) ++clear;
    }
  EXPECT_GT(ink, 30);
  EXPECT_GT(clear, ink);
  // Compares the returned handles, not the pixels, so an equal image rendered a second time would
  // fail.
  EXPECT_EQ(FontLibrary::Render("latin", 32, "Hi"), image);  // cached
  EXPECT_EQ(FontLibrary::Render("no-such-font", 32, "Hi"), nullptr);
}

}  // namespace
