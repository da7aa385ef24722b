#include "screens/NotEnoughPopup.h"

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/ui/Animator.h"
#include "platform/ui/EventSystem.h"
#include "screens/NotHandPopup.h"
#include "screens/ShopMenu.h"

PLATFORM_REGISTER_COMPONENT(NotEnoughPopup);

void NotEnoughPopup::Lock(bool locked) {
  if (locked_ == locked) return;
  locked_ = locked;
  platform::EventSystem::SetEnabled(!locked);
  MainManager::isBlockBack = locked;
}

void NotEnoughPopup::Start() {
  if (isCallShop) Lock(true);
}

void NotEnoughPopup::Update() {
  if (done_) return;
  // Without an animation nothing would ever take the popup away or lift the lock.
  if (!anim) platform::Debug::LogWarning("the gold-shortage popup has no animation");
  if (anim && !anim->IsInState(kDoneState)) return;
  done_ = true;
  if (isCallShop) {
    if (MainManager* main = MainManager::instance.get()) {
      const State state = main->currentState();
      // The shop shows its gold tab; the ready and result screens open the in-game gold shop;
      // elsewhere nothing further opens.
      if (state == State::Shop)
        ShopMenu::SelectTab(1);
      else if (state == State::InGameReady || state == State::InGameResult)
        main->OpenInGameGoldShop();
    }
    Lock(false);
  }
  NotHandPopup::ReleaseOverlay(gameObject());
}

void NotEnoughPopup::OnDestroy() {
  // Removed some other way (the scene closing): the lock goes with it.
  Lock(false);
}
