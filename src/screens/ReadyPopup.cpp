#include "screens/ReadyPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/assets/ComponentReflection.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "play/SkribeUI.h"

PLATFORM_REGISTER_COMPONENT(ReadyPopup);

void ReadyPopup::SetupInk(int inkTotal) {
  if (gaugeAnimator) gaugeAnimator->SetTrigger("off");
  isGaugeWarning = false;
  TotalInk = StartInk = static_cast<float>(inkTotal);
  if (inkText) inkText->SetText("100");
  if (inkContainer) {
    const float height =
        static_cast<float>(std::min(inkTotal, 100)) / 100.0f * static_cast<float>(maxInkContainer);
    inkContainer->SetSizeWithCurrentAnchors(1, height);
  }
  if (inkGauge) inkGauge->SetAnchors(inkGauge->anchorMin, {inkGauge->anchorMax.x, 1.0f});
}

float ReadyPopup::UseInk(float distance) {
  if (TotalInk <= 0.0f) return TotalInk;
  const float n = TotalInk - distance / kInkUnitLength;
  TotalInk = std::max(n, 0.0f);
  UpdateInk();
  return n < 0.0f ? n * kInkUnitLength : n;
}

void ReadyPopup::UpdateInk() {
  // An empty budget reads as empty rather than dividing by zero.
  const float f = StartInk > 0.0f ? TotalInk / StartInk : 0.0f;
  if (inkText) inkText->SetText(std::to_string(static_cast<int>(std::floor(f * 100.0f))));
  if (inkGauge) inkGauge->SetAnchors(inkGauge->anchorMin, {inkGauge->anchorMax.x, f});
  if (f <= 0.33f && !isGaugeWarning) {
    isGaugeWarning = true;
    if (gaugeAnimator) gaugeAnimator->SetTrigger("on");
  }
}

void ReadyPopup::SetButton(bool enable) {
  for (const auto& group : btnGroup) {
    if (!group) continue;
    group->alpha = enable ? 1.0f : 0.5f;
    group->interactable = enable;
    group->blocksRaycasts = enable;
    if (auto* image = group->gameObject().GetComponent<platform::Image>())
      image->raycastTarget = enable;
  }
}

void ReadyPopup::SetupHistorySize(platform::Color color) {
  if (inkHistoryArrow) inkHistoryArrow->color = color;
  if (!inkGaugeHistory) return;
  inkGaugeHistory->gameObject().SetActive(true);
  const float max = static_cast<float>(maxInkContainer);
  inkGaugeHistory->SetAnchoredPosition(
      {0.0f, max - LevelManager::swordShapeHistoryInkSize / static_cast<float>(InkSize) * max});
}
