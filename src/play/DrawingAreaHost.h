#pragma once

#include "platform/core/Color.h"
#include "play/InkBudget.h"

// What the drawing area asks of the screen around it (the ready screen): the ink budget it
// charges, the screen's buttons it dims while a stroke is drawn, the marker of the previous
// weapon's ink and the colours of the outlines it shows behind the stroke.
class DrawingAreaHost {
 public:
  virtual ~DrawingAreaHost() = default;

  virtual InkBudget& Ink() = 0;
  // A full budget of `inkTotal` units for the next stroke; the gauge follows.
  virtual void SetupInk(int inkTotal) = 0;
  // Charges `distance` stroke-space units (InkBudget::Use); the gauge follows.
  virtual float UseInk(float distance) = 0;
  virtual void SetButton(bool enable) = 0;
  virtual void SetupHistorySize(platform::Color color) = 0;
  virtual platform::Color HintColor() const = 0;
  virtual platform::Color HistorySuccessColor() const = 0;
  virtual platform::Color HistoryFailedColor() const = 0;
};
