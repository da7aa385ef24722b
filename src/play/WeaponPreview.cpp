#include "play/WeaponPreview.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/ui/UILineRenderer.h"

PLATFORM_REGISTER_COMPONENT(WeaponPreview);

void WeaponPreview::ShowWeapon(std::span<const platform::Vector2> pos) {
  if (!line) return;
  if (pos.size() < 2) {
    line->setEnabled(false);
    return;
  }
  line->setEnabled(true);
  line->SetPoints({pos.begin(), pos.end()});
}
