/*
 * Shows a stroke as a line graphic or hides it, and drops the shared current preview at static
 * reset.
 */
#include "play/WeaponPreview.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/UILineRenderer.h"

PLATFORM_REGISTER_COMPONENT(WeaponPreview);

namespace {
void ResetWeaponPreviewStatics() { WeaponPreview::current.reset(); }
PLATFORM_STATIC_RESET(ResetWeaponPreviewStatics);
}  // namespace

void WeaponPreview::ShowWeapon(std::span<const platform::Vector2> pos) {
  if (!line) return;
  if (pos.size() < 2) {
    line->setEnabled(false);
    return;
  }
  // An earlier short stroke may have switched the graphic off.
  line->setEnabled(true);
  line->SetPoints({pos.begin(), pos.end()});
}
