// Rich-text colour tags of UI texts.

#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

using namespace platform;

namespace {

const Color kBase{0.1f, 0.2f, 0.3f, 1};
const Color kOrange = *Color::FromHex("#FF6000");

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
  using Runs = std::vector<RichText::Run>;
  struct Case {
    const char* text;
    Runs runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", kBase}}},
      {"a <color=#FF6000>b</color> c", {{"a ", kBase}, {"b", kOrange}, {" c", kBase}}},
      {"<color=#FF600080>x</color>", {{"x", {1, 96 / 255.0f, 0, 128 / 255.0f}}}},
      {"<color=red>r<color=#FF6000>o</color>r</color>",
       {{"r", {1, 0, 0, 1}}, {"o", kOrange}, {"r", {1, 0, 0, 1}}}},
      // A colour left open runs to the end; a stray closing tag is text.
      {"<color=#FF6000>open", {{"open", kOrange}}},
      {"x</color>", {{"x</color>", kBase}}},
      // Unknown tags and bad colours stay as written.
      {"<color=#GG0000>y</color>", {{"<color=#GG0000>y</color>", kBase}}},
      {"1 < 2 <u>", {{"1 < 2 <u>", kBase}}},
      {"<b>bold</b> thin", {{"bold", kBase, true}, {" thin", kBase}}},
      {"<size=40>big</size>", {{"big", kBase}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs) << c.text;
}

TEST(RichTextTest, StripLeavesTheVisibleText) {
  EXPECT_EQ(RichText::Strip("x <color=#FF6000>12</color>/<b>30</b>"), "x 12/30");
}

}  // namespace
