/*
 * Turns pointer events into a button's look and its click event. The handlers keep the pressed and
 * hovered flags, CurrentLook derives one look from them and from IsInteractable, and ShowLook
 * applies it as a tint or an animator trigger. The look last applied is remembered, so the check
 * in every Update acts only on a change.
 */
#include "platform/ui/Button.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

PLATFORM_ENUM_NAMES(platform::ButtonTransition, "None", "ColorTint", "Animation");

namespace platform {

PLATFORM_REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::SetInteractable(bool value) {
  interactable = value;
  ShowLook(false);
}

// May return null when there is no target and the object has no graphic of its own; ShowLook then
// tints nothing.
Graphic* Button::graphic() const {
  if (targetGraphic) return targetGraphic.get();
  return gameObject().GetComponent<Graphic>();
}

// The order of the tests is the priority: a disabled button looks disabled even while pressed, and
// a pressed one stays pressed-looking after the pointer leaves.
Button::Look Button::CurrentLook() const {
  if (!IsInteractable()) return Look::Disabled;
  if (pressed_) return Look::Pressed;
  if (hovered_) return Look::Highlighted;
  return Look::Normal;
}

void Button::ShowLook(bool force) {
  const Look look = CurrentLook();
  // Without this, Update would set the same trigger again every frame. It also means that a
  // changed colour field shows only at the next change of look or when the button is enabled
  // again.
  if (look == shown_ && !force) return;
  shown_ = look;
  if (transition == ButtonTransition::ColorTint) {
    if (Graphic* g = graphic()) {
      switch (look) {
        case Look::Normal:
          g->tint = normalColor;
          break;
        case Look::Highlighted:
          g->tint = highlightedColor;
          break;
        case Look::Pressed:
          g->tint = pressedColor;
          break;
        case Look::Disabled:
          g->tint = disabledColor;
          break;
        case Look::None:
          break;
      }
    }
  } else if (transition == ButtonTransition::Animation) {
    if (auto* animator = gameObject().GetComponent<Animator>()) {
      switch (look) {
        case Look::Normal:
          animator->SetTrigger(normalTrigger);
          break;
        case Look::Highlighted:
          animator->SetTrigger(highlightedTrigger);
          break;
        case Look::Pressed:
          animator->SetTrigger(pressedTrigger);
          break;
        case Look::Disabled:
          animator->SetTrigger(disabledTrigger);
          break;
        case Look::None:
          break;
      }
    }
  }
}

void Button::OnEnable() {
  // Forgets a press or hover from before the button was disabled. The forced call then applies the
  // look even if it equals the one last shown.
  pressed_ = hovered_ = false;
  ShowLook(true);
}

// Canvas groups above can change at any time; the look follows them here.
void Button::Update() { ShowLook(false); }

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ShowLook(false);
}

// Clears the press without asking IsInteractable, so a button disabled while held down does not
// stay pressed.
void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ShowLook(false);
}

// Hover is tracked even while the button is not interactable, so it shows as highlighted as soon
// as it becomes so under the pointer.
void Button::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ShowLook(false);
}

void Button::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ShowLook(false);
}

void Button::OnPointerClick(PointerEventData&) {
  // Tested again here because the button may have been disabled since the pointer went down.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace platform
