// Right-to-left texts: Arabic reads right to left while numbers and Latin words inside it keep
// their own order, the way the renderer draws the laid-out pieces.

#include <gtest/gtest.h>

#include "platform/ui/Bidi.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// Code points of `s` in reverse order.
std::string Rev(std::string_view s) {
  std::vector<std::string_view> chars;
  for (size_t i = 0; i < s.size();) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    chars.push_back(s.substr(i, n));
    i += n;
  }
  std::string out;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
  return out;
}

// The characters of each line from left to right as they appear on screen: pieces in layout
// order, each one's characters reversed when it is drawn right to left.
std::vector<std::string> OnScreen(const std::string& text) {
  Text t;
  t.text = text;
  std::vector<std::string> out;
  for (const auto& line : t.Layout(24, 0)) {
    std::string s;
    for (const auto& piece : line.pieces) s += piece.rightToLeft() ? Rev(piece.text) : piece.text;
    out.push_back(s);
  }
  return out;
}

TEST(TextBidiTest, NumbersAndLatinKeepTheirOrderInsideRightToLeftText) {
  testing_support::Harness h;
  struct Case {
    const char* defaultFont;
    std::string text;
    std::vector<std::string> screen;
  };
  const Case cases[] = {
      // Under the Arabic locales unmarked text takes the Arabic font.
      {"arabic", "138", {"138"}},
      {"arabic", "100%", {"100%"}},
      {"arabic", "المستوى 13", {"13" + Rev("المستوى ")}},
      {"arabic", "الذهب 1,250", {"1,250" + Rev("الذهب ")}},
      {"arabic", "مرحله ۱۳", {"۱۳" + Rev("مرحله ")}},
      {"arabic", "العب VIP الآن", {Rev("الآن") + " VIP " + Rev("العب")}},
      {"arabic", "الحلقة 12\n100%", {"12" + Rev("الحلقة "), "100%"}},
      // Colour runs are one paragraph: the number still lands on the left of the word.
      {"arabic", "<color=#FF6000>138</color> الذهب", {Rev("الذهب") + " 138"}},
      // Left-to-right texts are untouched.
      {"latin", "x 12 한국 34", {"x 12 한국 34"}},
      {"hangul", "레벨 13", {"레벨 13"}},
  };
  for (const auto& c : cases) {
    FontLibrary::SetDefaultFont(c.defaultFont);
    EXPECT_EQ(OnScreen(c.text), c.screen) << c.text;
  }
}

TEST(TextBidiTest, ReorderReversesRunsFromTheHighestLevelDown) {
  // Levels of "ab 12 cd" in a right-to-left paragraph where ab and cd are Arabic.
  std::vector<std::pair<char, int>> items{{'a', 1}, {'b', 1}, {'1', 2}, {'2', 2}, {'c', 1}};
  Bidi::Reorder(items, [](const auto& p) { return p.second; });
  std::string order;
  for (auto& [c, level] : items) order += c;
  EXPECT_EQ(order, "c12ba");
  EXPECT_EQ(Bidi::Levels("ب 12", true), (std::vector<uint8_t>{1, 1, 1, 2, 2}));
  EXPECT_EQ(Bidi::Levels("ab", false), (std::vector<uint8_t>{0, 0}));
  EXPECT_TRUE(Bidi::Levels("", true).empty());
}

TEST(TextBidiTest, TheFontLaysOutARunInTheDirectionItIsGiven) {
  testing_support::Harness h;
  // "01" laid out right to left shows 1 then 0, the same pixels as "10" left to right.
  const auto ltr = FontLibrary::Render("arabic", 32, "10", false, false);
  const auto rtl = FontLibrary::Render("arabic", 32, "01", false, true);
  const auto same = FontLibrary::Render("arabic", 32, "01", false, false);
  ASSERT_TRUE(ltr && rtl && same);
  ASSERT_EQ(ltr->width(), rtl->width());
  ASSERT_EQ(ltr->height(), rtl->height());
  EXPECT_EQ(ltr->pixels(), rtl->pixels());
  EXPECT_NE(ltr->pixels(), same->pixels());
}

}  // namespace
