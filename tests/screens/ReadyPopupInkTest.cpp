/*
 * Checks the ready screen's ink: what drawing costs, when the low-ink warning comes, and how the
 * gauge shows what is left. The first tests use a bare ReadyPopup with no widgets attached, so the
 * ink arithmetic has to work without them. The gauge tests use GaugeFixture, which builds a small
 * scene by hand and connects it to the popup's fields. In both, SetupInk sets the budget and
 * refills it, and UseInk then takes from it.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "screens/ReadyPopup.h"
#include "support/Harness.h"

namespace {

TEST(ReadyPopupInkTest, UseInkChargesOneUnitPer24AndReportsWhatWasPaid) {
  // The result has two meanings. While ink is left it is the remaining ink: 150 less 24 / 24 gives
  // 149. When the ink runs out part way it is minus the distance not covered: 1.5 units pay for 36
  // of 60, so it is -24. Starting from empty gives 0, not -24.
  struct Case {
    const char* what;
    float inkLeft;
    float distance;
    float result;
    float inkAfter;
  };
  const Case cases[] = {
      {"a whole unit", 150, 24, 149, 149},
      {"part of a unit", 10, 6, 9.75f, 9.75f},
      {"a zero-length segment", 3, 0, 3, 3},
      {"leaves exactly 0", 2, 48, 0, 0},
      {"runs out inside: 24 of 60 unpaid", 1.5f, 60, -24, 0},
      {"nothing left", 0, 24, 0, 0},
  };
  for (const Case& c : cases) {
    ReadyPopup popup;
    popup.SetupInk(150);
    // Set after SetupInk, which would refill it. The starting budget stays 150, so the used ink
    // below includes what was missing before the call.
    popup.TotalInk = c.inkLeft;
    EXPECT_FLOAT_EQ(popup.UseInk(c.distance), c.result) << c.what;
    EXPECT_FLOAT_EQ(popup.TotalInk, c.inkAfter) << c.what;
    EXPECT_FLOAT_EQ(popup.GetUsedInk(), 150 - c.inkAfter) << c.what;
  }
}

TEST(ReadyPopupInkTest, SetupInkRefillsAndTheWarningComesOncePerStroke) {
  ReadyPopup popup;
  popup.SetupInk(150);
  EXPECT_EQ(popup.TotalInk, 150);
  EXPECT_EQ(popup.StartInk, 150);
  EXPECT_EQ(popup.GetUsedInk(), 0);

  // The warning starts at a third, with the limit itself included: 51 / 150 is 0.34 and stays
  // quiet, 49.5 / 150 is 0.33 and warns.
  popup.UseInk(99 * 24);  // 51 left: above a third
  EXPECT_FALSE(popup.isGaugeWarning);
  popup.UseInk(1.5f * 24);  // 49.5 left: exactly 0.33
  EXPECT_TRUE(popup.isGaugeWarning);

  // A refill has to clear the warning as well, or the next stroke would begin with it already
  // given.
  popup.SetupInk(150);
  EXPECT_FALSE(popup.isGaugeWarning);
  EXPECT_EQ(popup.GetUsedInk(), 0);
}

TEST(ReadyPopupInkTest, UsedInkIsMeasuredAgainstTheConfiguredBudget) {
  ReadyPopup popup;
  popup.InkSize = 50;
  // A budget other than 150 shows that used ink is taken from the configured amount: 50 less the
  // 45 left is 5.
  popup.SetupInk(popup.InkSize);
  popup.UseInk(24 * 5);
  EXPECT_FLOAT_EQ(popup.GetUsedInk(), 5);
}

}  // namespace

namespace {

// A ready screen with its gauge frame and fill, history marker and a dimmable button group.
struct GaugeFixture {
  // The harness owns the scene, and the raw pointers below refer to objects in it, so they are
  // good for as long as the fixture lives.
  testing_support::Harness harness;
  ReadyPopup* ready = nullptr;
  platform::RectTransform* frame = nullptr;
  platform::RectTransform* fill = nullptr;
  platform::RectTransform* marker = nullptr;
  platform::Image* arrow = nullptr;
  platform::Image* buttonImage = nullptr;
  platform::CanvasGroup* group = nullptr;
  platform::Text* text = nullptr;

  GaugeFixture() {
    auto& scene = harness.scene();
    auto* root = scene.CreateGameObject("Ready");
    root->AddComponent<platform::RectTransform>();
    ready = root->AddComponent<ReadyPopup>();
    auto* frameObject = scene.CreateGameObject("Gauge", root);
    frame = frameObject->AddComponent<platform::RectTransform>();
    frame->SetSizeDelta({60, 800});
    fill = scene.CreateGameObject("Fill", frameObject)->AddComponent<platform::RectTransform>();
    // Anchors from corner to corner stretch the fill over the whole frame. Its upper anchor then
    // is the share of ink left, which is what the tests read.
    fill->SetAnchors({0, 0}, {1, 1});
    auto* markerObject = scene.CreateGameObject("History", frameObject);
    marker = markerObject->AddComponent<platform::RectTransform>();
    arrow = markerObject->AddComponent<platform::Image>();
    // The marker starts hidden so that a test can see it being switched on.
    markerObject->SetActive(false);
    auto* textObject = scene.CreateGameObject("Percent", root);
    textObject->AddComponent<platform::RectTransform>();
    text = textObject->AddComponent<platform::Text>();
    auto* buttonObject = scene.CreateGameObject("Buttons", root);
    buttonObject->AddComponent<platform::RectTransform>();
    buttonImage = buttonObject->AddComponent<platform::Image>();
    group = buttonObject->AddComponent<platform::CanvasGroup>();
    ready->inkContainer = frame;
    ready->inkGauge = fill;
    ready->inkGaugeHistory = marker;
    ready->inkHistoryArrow = arrow;
    ready->inkText = text;
    ready->btnGroup = {group};
  }
};

TEST(ReadyPopupGaugeTest, TheFrameFollowsTheBudgetAndTheFillAndPercentageTheInkLeft) {
  // Budgets of 100 and 150 both get the full height of 800, while 50 gets half of it. A new
  // fixture for each budget keeps one frame height from carrying over to the next.
  for (const auto& [budget, height] : {std::pair{150, 800.0f}, {100, 800.0f}, {50, 400.0f}}) {
    GaugeFixture f;
    f.ready->SetupInk(budget);
    EXPECT_EQ(f.frame->size().y, height) << budget;
    EXPECT_EQ(f.fill->anchorMax.y, 1.0f);
    EXPECT_EQ(f.text->GetText(), "100");
  }
  GaugeFixture f;
  f.ready->SetupInk(150);
  f.ready->UseInk(24 * 50);  // two thirds left
  // 100 of 150 is 66.67 percent, and the text drops the fraction instead of rounding to 67.
  EXPECT_EQ(f.text->GetText(), "66");
  EXPECT_NEAR(f.fill->anchorMax.y, 100.0f / 150.0f, 1e-6f);
}

TEST(ReadyPopupGaugeTest, ButtonsDimWhileDrawingAndComeBack) {
  GaugeFixture f;
  f.ready->SetButton(false);
  EXPECT_EQ(f.group->alpha, 0.5f);
  EXPECT_FALSE(f.group->interactable);
  EXPECT_FALSE(f.group->blocksRaycasts);
  EXPECT_FALSE(f.buttonImage->raycastTarget);
  f.ready->SetButton(true);
  EXPECT_EQ(f.group->alpha, 1.0f);
  EXPECT_TRUE(f.group->interactable);
  EXPECT_TRUE(f.group->blocksRaycasts);
  EXPECT_TRUE(f.buttonImage->raycastTarget);
}

TEST(ReadyPopupGaugeTest, TheHistoryMarkerSitsWhereTheFillWillBeAfterThatMuchInk) {
  GaugeFixture f;
  LevelManager::swordShapeHistoryInkSize = 75;
  // The marker stands at the ink left after spending 75: half of a budget of 150, so half of the
  // frame's 800, which is 400.
  f.ready->SetupHistorySize(f.ready->histotyFailedColor);
  EXPECT_TRUE(f.marker->gameObject().activeSelf());
  EXPECT_EQ(f.arrow->color, f.ready->histotyFailedColor);
  EXPECT_EQ(f.marker->anchoredPosition, (platform::Vector2{0, 400}));
}

}  // namespace
