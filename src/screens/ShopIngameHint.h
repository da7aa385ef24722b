#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}  // namespace platform

// The in-game hint shop overlay, opened when a hint is wanted and none is left: ordinary shop
// cells selling hints, and a close button.
class ShopIngameHint : public platform::Component {
 public:
  platform::Ref<platform::Button> btnClose;

  // Takes the overlay away (through the asset store that made it, else destroyed).
  void Close();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("btnClose", btnClose);
  }

 private:
  platform::ListenerId closeListener_ = 0;
};
