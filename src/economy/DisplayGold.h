#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Text;
}  // namespace platform

// The gold balance, with a flash of the amount ("+300", "-50") when gold is earned or spent.
// It follows the profile's gold events only while shown.
class DisplayGold : public platform::Component {
 public:
  platform::Ref<platform::Text> goldText;
  platform::Ref<platform::Text> goldValueText;
  // Triggers "get" and "use" (the object's own animator when empty).
  platform::Ref<platform::Animator> animator;

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("goldText", goldText);
    v.Field("goldValueText", goldValueText);
    v.Field("animator", animator);
  }

 private:
  void ShowBalance(uint32_t gold);
  void Flash(const char* sign, uint32_t amount, const char* trigger);
  platform::ListenerId change_ = 0, use_ = 0, get_ = 0;
};
