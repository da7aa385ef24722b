#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// The ready screen shown while a level waits for its weapon. This part owns the ink budget of a
// stroke and its gauge, the markers for the hint's and the previous weapon's ink, and dims the
// buttons while a stroke is drawn.
class ReadyPopup : public platform::Component {
 public:
  // Stroke-space units of stroke length per ink unit.
  static constexpr float kInkUnitLength = 24.0f;

  // Full height of the gauge in layout units.
  int maxInkContainer = 800;
  // The budget of one stroke in ink units.
  int InkSize = 150;
  platform::Color histotySuccessColor{0.6f, 0.8f, 1.0f, 0.4f};
  platform::Color histotyFailedColor{0.0f, 0.0f, 0.0f, 0.4f};
  platform::Color hintColor{0.2779245f, 1.0f, 0.0f, 0.4f};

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
  // Refreshes the gauge after a charge.
  void UpdateInk();
  // Dims (false) or restores (true) the screen's buttons.
  void SetButton(bool enable);
  // Shows the previous weapon's ink marker in `color`.
  void SetupHistorySize(platform::Color color);

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("maxInkContainer", maxInkContainer);
    v.Field("InkSize", InkSize);
    v.Field("histotySuccessColor", histotySuccessColor);
    v.Field("histotyFailedColor", histotyFailedColor);
    v.Field("hintColor", hintColor);
  }
};
