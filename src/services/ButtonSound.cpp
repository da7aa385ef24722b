#include "services/ButtonSound.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"

PLATFORM_REGISTER_COMPONENT(ButtonSound);

void ButtonSound::Awake() {
  auto* button = gameObject().GetComponent<platform::Button>();
  if (!button) {
    platform::Debug::LogWarning("ButtonSound on '" + gameObject().name() + "' has no button");
    return;
  }
  // The handler lives in the button's event; the Ref keeps it harmless if this component goes.
  platform::Ref<ButtonSound> self(this);
  button->onClick.Add([self] {
    if (!self) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(self->soundId);
  });
}
