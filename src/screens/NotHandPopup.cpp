/*
 * Polls an overlay's animation on each update and releases the overlay once the done state is
 * reached.
 */
#include "screens/NotHandPopup.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneApi.h"
#include "platform/ui/Animator.h"

PLATFORM_REGISTER_COMPONENT(NotHandPopup);

void NotHandPopup::ReleaseOverlay(platform::GameObject& overlay) {
  if (!platform::AssetStore::Instance().ReleaseInstance(&overlay)) platform::Destroy(&overlay);
}

void NotHandPopup::Update() {
  if (done_) return;
  // Without an animation nothing would ever take the notice away.
  if (!anim) platform::Debug::LogWarning("the not-hand notice has no animation");
  // Without an animator this test is passed at once, so the first update releases the notice.
  if (anim && !anim->IsInState(kDoneState)) return;
  // Set first, so a further update cannot release twice.
  done_ = true;
  ReleaseOverlay(gameObject());
}
