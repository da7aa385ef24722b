// The player's text size: texts grow by the factor where their boxes have room and as far as
// their boxes allow elsewhere, never below the authored size.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"

using namespace platform;

namespace {

TEST(TextSizeTest, TextsGrowAsFarAsTheirBoxesAllow) {
  testing_support::Harness h;
  auto make = [&](const char* words, Vector2 box) {
    auto* go = h.scene().CreateGameObject("T");
    go->AddComponent<RectTransform>()->sizeDelta = box;
    auto* t = go->AddComponent<Text>();
    t->text = words;
    t->fontSize = 30;
    return t;
  };
  Text* roomy = make("OK", {400, 200});
  Text* snug = make("SETTINGS", {200, 60});
  Text* wraps = make("PRIVACY POLICY", {180, 120});
  Text* tooLong = make("ACCESSIBILITYACCESSIBILITY", {100, 40});

  EXPECT_EQ(roomy->DrawnPixelSize(1), 30) << "as authored at 100 %";
  Text::sizeScale = 1.5f;
  EXPECT_EQ(roomy->DrawnPixelSize(1), 45);
  EXPECT_EQ(roomy->DrawnPixelSize(2), 90) << "in pixels at twice the reference";
  const int snugSize = snug->DrawnPixelSize(1);
  EXPECT_GE(snugSize, 30);
  EXPECT_LT(snugSize, 45);
  EXPECT_TRUE(snug->FitsRect());
  // One size larger would leave the box.
  snug->fontSize = snugSize + 1;
  Text::sizeScale = 1.0f;
  EXPECT_FALSE(snug->FitsRect());
  Text::sizeScale = 1.5f;
  EXPECT_TRUE(wraps->FitsRect()) << "two lines where one does not fit";
  EXPECT_GT(wraps->DrawnPixelSize(1), 30);
  EXPECT_EQ(tooLong->DrawnPixelSize(1), 30) << "never smaller than authored";
  EXPECT_FALSE(tooLong->FitsRect()) << "a word wider than its box overflows";
}

}  // namespace
