/*
 * Runs the hint shop overlay: waking hooks the close button, starting settles the animator's
 * opening pose, and closing hands the whole object to NotHandPopup, while destruction takes the
 * click listener off the button again.
 */
#include "screens/ShopIngameHint.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "screens/NotHandPopup.h"

PLATFORM_REGISTER_COMPONENT(ShopIngameHint);

void ShopIngameHint::Awake() {
  if (btnClose) closeListener_ = btnClose->onClick.Add([this] { Close(); });
}

void ShopIngameHint::Start() {
  // The opening pose is applied before the overlay is first drawn.
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->Update(0);
}

void ShopIngameHint::OnDestroy() {
  if (btnClose) btnClose->onClick.Remove(closeListener_);
}

void ShopIngameHint::Close() { NotHandPopup::ReleaseOverlay(gameObject()); }
