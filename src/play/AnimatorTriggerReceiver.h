#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"

class AnimatorTriggerMarker;

// A level object's animator that timeline markers of `Id` trigger while the object is active.
class AnimatorTriggerReceiver final : public platform::Component {
 public:
  int Id = 0;
  platform::Ref<platform::Animator> animator;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("Id", Id);
    v.Field("animator", animator);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTrigger(const AnimatorTriggerMarker& marker);
  platform::ListenerId listener_ = 0;
};
