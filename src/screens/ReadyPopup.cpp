#include "screens/ReadyPopup.h"

#include <algorithm>

#include "platform/assets/ComponentReflection.h"

PLATFORM_REGISTER_COMPONENT(ReadyPopup);

void ReadyPopup::SetupInk(int inkTotal) {
  isGaugeWarning = false;
  TotalInk = StartInk = static_cast<float>(inkTotal);
}

float ReadyPopup::UseInk(float distance) {
  if (TotalInk <= 0.0f) return TotalInk;
  const float n = TotalInk - distance / kInkUnitLength;
  TotalInk = std::max(n, 0.0f);
  UpdateInk();
  return n < 0.0f ? n * kInkUnitLength : n;
}

void ReadyPopup::UpdateInk() {
  const float f = StartInk > 0.0f ? TotalInk / StartInk : 0.0f;
  if (f <= 0.33f && !isGaugeWarning) isGaugeWarning = true;
}

void ReadyPopup::SetButton(bool /*enable*/) {}

void ReadyPopup::SetupHistorySize(platform::Color /*color*/) {}
