#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class SkribeUI;

// The ready screen shown while a level waits for its weapon. This part owns the ink budget of a
// stroke and its gauge, the marker for the previous weapon's ink, and dims the buttons while a
// stroke is drawn.
class ReadyPopup : public platform::Component {
 public:
  // Stroke-space units of stroke length per ink unit.
  static constexpr float kInkUnitLength = 24.0f;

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
  // The budget of one stroke in ink units.
  int InkSize = 150;

  // Ink left in ink units; never below 0.
  float TotalInk = 0.0f;
  // The budget the current stroke started with.
  float StartInk = 0.0f;
  // The low-ink warning has been shown for this stroke.
  bool isGaugeWarning = false;

  // A full budget of `inkTotal` units for the next stroke; the gauge is reset.
  void SetupInk(int inkTotal);
  // Charges `distance` stroke-space units. Returns the ink left (0 when nothing could be paid),
  // or, when the ink ran out inside this segment, the unpaid length as a negative number.
  float UseInk(float distance);
  // InkSize − TotalInk.
  float GetUsedInk() const { return static_cast<float>(InkSize) - TotalInk; }
  // Refreshes the gauge after a charge; warns once per stroke at a third or less.
  void UpdateInk();
  // Dims (false) or restores (true) the screen's buttons.
  void SetButton(bool enable);
  // Shows the previous weapon's ink marker in `color`.
  void SetupHistorySize(platform::Color color);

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
  }
};
