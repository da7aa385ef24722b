/*
 * Mirrors the listed rectangles when the left-handed setting differs from the layout's present
 * state. Flip serves both directions, because mirroring a second time restores the first layout.
 */
#include "screens/LeftHandLayout.h"

#include <functional>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "profile/AccessibilitySettings.h"

PLATFORM_REGISTER_COMPONENT(LeftHandLayout);

void LeftHandLayout::Mirror(platform::RectTransform& rect) {
  // The edges swap roles, which keeps min below max: anchors 0.1 to 0.4 become 0.6 to 0.9.
  const float minX = 1.0f - rect.anchorMax.x, maxX = 1.0f - rect.anchorMin.x;
  rect.pivot.x = 1.0f - rect.pivot.x;
  rect.SetAnchors({minX, rect.anchorMin.y}, {maxX, rect.anchorMax.y});
  rect.SetAnchoredPosition({-rect.anchoredPosition.x, rect.anchoredPosition.y});
}

void LeftHandLayout::OnEnable() {
  if (AccessibilitySettings::Instance().leftHanded != mirrored_) Flip();
}

void LeftHandLayout::Flip() {
  for (auto& rect : mirrored)
    if (rect) Mirror(*rect);
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(platform::GameObject&)> tree = [&](platform::GameObject& go) {
    if (auto* rect = go.GetComponent<platform::RectTransform>()) Mirror(*rect);
    for (const auto& child : go.children()) tree(*child);
  };
  for (auto& rect : mirroredTrees)
    if (rect) tree(rect->gameObject());
  mirrored_ = !mirrored_;
}
