/*
 * Aligns a button's height with a world object after a camera fit. Awake subscribes to the fit
 * event, which starts a coroutine that waits, unsubscribes and calls PlaceButton. The coroutine
 * and OnDestroy share subscribed_, so whichever comes first removes the listener.
 */
#include "flow/ButtonPosFix.h"

#include "flow/CameraFix.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_COMPONENT(ButtonPosFix);

void ButtonPosFix::Awake() {
  platform::Ref<ButtonPosFix> self(this);
  listener_ = CameraFix::onFixComplete.Add([self] {
    if (auto* me = self.get()) me->StartCoroutine(me->FollowFit());
  });
  subscribed_ = true;
}

void ButtonPosFix::OnDestroy() {
  if (subscribed_) CameraFix::onFixComplete.Remove(listener_);
  subscribed_ = false;
}

platform::Coroutine ButtonPosFix::FollowFit() {
  // Another fit during this wait starts a second coroutine; it finds subscribed_ already false and
  // just places the button again.
  for (int i = 0; i < kFramesAfterFit; ++i) co_await platform::Wait::NextFrame();
  // Acts once: later fits leave the button where it is.
  if (subscribed_) CameraFix::onFixComplete.Remove(listener_);
  subscribed_ = false;
  PlaceButton();
}

void ButtonPosFix::PlaceButton() {
  platform::Camera* camera = platform::Camera::main();
  if (!camera || !root || !button || !target) return;
  const platform::Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
  platform::Vector2 local;
  if (!platform::RectTransform::ScreenPointToLocalPointInRectangle(*root, {screen.x, screen.y},
                                                                   nullptr, local))
    return;
  // A projected y of -300 with an offsetY of 20 gives -280.
  button->SetAnchoredPosition({button->anchoredPosition.x, local.y + offsetY});
}
