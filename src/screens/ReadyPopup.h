#pragma once

// Layer screens/ of the game: app -> screens -> flow -> play -> economy -> services -> profile ->
// schema -> platform. It uses only the folders below it (flow, play, economy, services, profile,
// schema, platform) and never app; the build holds this order.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "play/DrawingAreaHost.h"
#include "play/InkBudget.h"

namespace platform {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class SkribeUI;

// The ready screen shown while a level waits for its weapon. It holds the ink budget of a
// stroke (the arithmetic is InkBudget's) and draws its gauge, the markers for the hint's and the
// previous weapon's ink, and dims the buttons while a stroke is drawn; around the drawing area it
// offers the player's hints, a hint for gold, the preview run, and the ways home and to the gold
// shop.
class ReadyPopup : public platform::Component, public DrawingAreaHost {
 public:
  // Stroke-space units of stroke length per ink unit.
  static constexpr float kInkUnitLength = InkBudget::kInkUnitLength;

 private:
  InkBudget ink_;

 public:
  // Full height of the gauge in layout units.
  int maxInkContainer = 800;
  // The gauge frame; its height follows the budget.
  platform::Ref<platform::RectTransform> inkContainer;
  // The gauge fill inside the frame; its upper anchor is the fill fraction.
  platform::Ref<platform::RectTransform> inkGauge;
  // Marker of the previous weapon's ink and its arrow.
  platform::Ref<platform::RectTransform> inkGaugeHistory;
  platform::Ref<platform::Image> inkHistoryArrow;
  // The percentage of ink left.
  platform::Ref<platform::Text> inkText;
  // The screen's buttons, dimmed while a stroke is drawn.
  std::vector<platform::Ref<platform::CanvasGroup>> btnGroup;
  // The drawing area.
  platform::Ref<SkribeUI> skribe;
  // The gauge's warning animation (triggers "on" and "off").
  platform::Ref<platform::Animator> gaugeAnimator;
  platform::Color histotySuccessColor{0.6f, 0.8f, 1.0f, 0.4f};
  platform::Color histotyFailedColor{0.0f, 0.0f, 0.0f, 0.4f};
  platform::Color hintColor{0.2779245f, 1.0f, 0.0f, 0.4f};
  // The budget of one stroke in ink units, the ink left and the budget the current stroke started
  // with: the ink budget's fields.
  int& InkSize = ink_.InkSize;
  float& TotalInk = ink_.TotalInk;
  float& StartInk = ink_.StartInk;
  // The low-ink warning has been shown for this stroke.
  bool isGaugeWarning = false;

  // A full budget of `inkTotal` units for the next stroke; the gauge is reset.
  void SetupInk(int inkTotal) override;
  // Charges `distance` stroke-space units. Returns the ink left (0 when nothing could be paid),
  // or, when the ink ran out inside this segment, the unpaid length as a negative number.
  float UseInk(float distance) override;
  // InkSize − TotalInk.
  float GetUsedInk() const { return ink_.Used(); }
  // Refreshes the gauge after a charge; warns once per stroke at a third or less.
  void UpdateInk();
  // Dims (false) or restores (true) the screen's buttons.
  void SetButton(bool enable) override;
  // Shows the previous weapon's ink marker in `color`.
  void SetupHistorySize(platform::Color color) override;

  // ---- DrawingAreaHost ----
  InkBudget& Ink() override { return ink_; }
  platform::Color HintColor() const override { return hintColor; }
  platform::Color HistorySuccessColor() const override { return histotySuccessColor; }
  platform::Color HistoryFailedColor() const override { return histotyFailedColor; }

  // ---- the screen around the drawing area ----
  // Marker of the hint's ink: its percentage and arrow; hidden until a hint is active.
  platform::Ref<platform::RectTransform> inkGaugeHint;
  platform::Ref<platform::Text> inkHintText;
  platform::Ref<platform::Image> inkHintArrow;
  // Uses one of the player's hints.
  platform::Ref<platform::Button> btnShowHint;
  // "x" and the player's hint count, in the block of the player's own hints.
  platform::Ref<platform::Text> hintCount;
  platform::Ref<platform::GameObject> hintMy;
  // The screen's own animation (the object's own animator when empty).
  platform::Ref<platform::Animator> animator;
  // The buttons wired to OnHintGold, UseHintGold(true), OnPreview, GotoHome and GotoShop.
  platform::Ref<platform::Button> btnHintGold, btnHintGoldSale, btnPreview, btnHome, btnShop;
  // The prices on the two gold buttons, from the catalogue ("SHOP604", "SHOP603").
  platform::Ref<platform::Text> hintPriceText, hintSalePriceText;
  // The level index, taken when the screen opens.
  int currentLevel = 0;

  // The budget of a stroke, and the hint marker when a hint is active.
  void Setup(int inkTotal);
  // Places the hint marker where the fill will stand once the hint's ink is used.
  void SetupHintSize();
  // Uses one of the player's hints (the hint shop when there is none).
  void UseHint();
  void OnHintGold() { UseHintGold(false); }
  // A hint for gold: "SHOP603" on sale, else "SHOP604" (the shortage overlay when short).
  void UseHintGold(bool isSale);
  // A payout: the hint count is shown again.
  void OnItemPay(const std::string& id);
  void OnPreview();
  void GotoHome();
  void GotoShop();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("maxInkContainer", maxInkContainer);
    v.Field("inkContainer", inkContainer);
    v.Field("inkGauge", inkGauge);
    v.Field("inkGaugeHistory", inkGaugeHistory);
    v.Field("inkHistoryArrow", inkHistoryArrow);
    v.Field("inkText", inkText);
    v.Field("btnGroup", btnGroup);
    v.Field("skribe", skribe);
    v.Field("gaugeAnimator", gaugeAnimator);
    v.Field("histotySuccessColor", histotySuccessColor);
    v.Field("histotyFailedColor", histotyFailedColor);
    v.Field("hintColor", hintColor);
    v.Field("InkSize", InkSize);
    v.Field("inkGaugeHint", inkGaugeHint);
    v.Field("inkHintText", inkHintText);
    v.Field("inkHintArrow", inkHintArrow);
    v.Field("btnShowHint", btnShowHint);
    v.Field("hintCount", hintCount);
    v.Field("hintMy", hintMy);
    v.Field("animator", animator);
    v.Field("btnHintGold", btnHintGold);
    v.Field("btnHintGoldSale", btnHintGoldSale);
    v.Field("hintPriceText", hintPriceText);
    v.Field("hintSalePriceText", hintSalePriceText);
    v.Field("btnPreview", btnPreview);
    v.Field("btnHome", btnHome);
    v.Field("btnShop", btnShop);
  }

 private:
  void ShowHintCount();
  void ShowHintPrices();
  void HintShown();
  uint64_t payListener_ = 0;
};
