/*
 * Shows the progress for one target kind: Setup resets the counter and copies the icon's look,
 * then each UpdateCount call adds one removal and plays an animation.
 */
#include "screens/TargetItemCell.h"

#include <string>

#include "platform/assets/ComponentReflection.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

PLATFORM_REGISTER_COMPONENT(TargetItemCell);

void TargetItemCell::Setup(int kind, const platform::Image* image, int total) {
  targetType = kind;
  max = total;
  clear = 0;
  if (valueText) valueText->SetText("0/" + std::to_string(max));
  // Without a source image the icon keeps its present look.
  if (icon && image) {
    auto* source = const_cast<platform::Image*>(image);
    icon->SetSprite(source->currentSprite());
    icon->color = image->color;
    icon->shape = image->shape;
    icon->cornerRadius = image->cornerRadius;
  }
}

void TargetItemCell::UpdateCount() {
  clear += 1;
  if (valueText) valueText->SetText(std::to_string(clear) + "/" + std::to_string(max));
  // With a total of 3, the first two removals trigger "number" and the third "clear".
  if (animator) animator->SetTrigger(clear == max ? "clear" : "number");
}
