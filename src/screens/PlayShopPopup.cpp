#include "screens/PlayShopPopup.h"

#include "economy/PayoutService.h"
#include "flow/MainManager.h"
#include "flow/StateHelper.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

PLATFORM_REGISTER_COMPONENT(PlayShopPopup);

void PlayShopPopup::Awake() {
  if (btnClose) btnClose->onClick.Add([this] { Close(); });
}

namespace {

// Opened by a speed button the popup sits in the popup slot and owns the back key; opened as the
// in-level shop overlay the controller's back key closes it before anything else.
bool InSlot(const platform::GameObject& popup) {
  MainManager* main = MainManager::instance.get();
  return main && popup.parent() && popup.parent() == main->popupCanvas.get();
}

}  // namespace

void PlayShopPopup::OnEnable() {
  payListener_ =
      PayoutService::OnItemPayComplete.Add([this](const std::string& id) { ItemUpdate(id); });
  if (InSlot(gameObject()))
    MainManager::pressBack = [self = platform::Ref<PlayShopPopup>(this)] {
      if (self) self->Close();
    };
}

void PlayShopPopup::OnDisable() {
  PayoutService::OnItemPayComplete.Remove(payListener_);
  if (InSlot(gameObject())) MainManager::pressBack = [] { StateHelper::OpenPauseStatic(); };
}

void PlayShopPopup::ItemUpdate(const std::string&) { Close(); }

void PlayShopPopup::Close() {
  MainManager* main = MainManager::instance.get();
  if (!main) return;
  // In the popup slot the controller's close restores the time scale the speed button froze;
  // opened as the in-level shop overlay, it only goes away.
  if (InSlot(gameObject()))
    main->ClosePopup();
  else if (main->InGameShopHandle.instance() == &gameObject())
    main->InGameShopHandle.Release();
}
