#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

// Relays every trigger contact start of its object to `triggerEvent`, also after the level is
// over and in a preview run.
class TriggerEvent : public platform::Component {
 public:
  // One authored listener: `method` on `target`.
  //   "SetActive":  target.SetActive(boolArgument)
  //   "SetTrigger": the target's Animator gets the trigger stringArgument
  struct Call {
    platform::Ref<platform::GameObject> target;
    std::string method;
    bool boolArgument = false;
    std::string stringArgument;

    template <class V>
    void Reflect(V& v) {
      v.Field("target", target);
      v.Field("method", method);
      v.Field("boolArgument", boolArgument);
      v.Field("stringArgument", stringArgument);
    }
  };

  // An event with the other collider as argument: the authored calls run first, in order, then
  // the listeners code added.
  struct ColliderEvent {
    std::vector<Call> calls;
    platform::Event<const platform::Collider2D&> listeners;

    void Invoke(const platform::Collider2D& other);

    template <class V>
    void Reflect(V& v) {
      v.Field("calls", calls);
    }
  };

  ColliderEvent triggerEvent;

  void OnTriggerEnter2D(const platform::Collider2D& other) override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("triggerEvent", triggerEvent);
  }
};
