/*
 * Carries out calls stored as data by comparing method names at run time, then passes the other
 * collider on to the listeners added by code.
 */
#include "play/TriggerEvent.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"

PLATFORM_REGISTER_COMPONENT(TriggerEvent);

void TriggerEvent::ColliderEvent::Invoke(const platform::Collider2D& other) {
  for (const Call& call : calls) {
    platform::GameObject* target = call.target.get();
    // An empty target skips only its own call; later calls and the listeners still run.
    if (!target) continue;
    if (call.method == "SetActive") {
      target->SetActive(call.boolArgument);
    } else if (call.method == "SetTrigger") {
      // A target without an Animator is passed over without a warning.
      if (auto* animator = target->GetComponent<platform::Animator>())
        animator->SetTrigger(call.stringArgument);
    } else {
      platform::Debug::LogWarning("TriggerEvent: unknown method '" + call.method + "' on " +
                                  target->path());
    }
  }
  listeners.Invoke(other);
}

void TriggerEvent::OnTriggerEnter2D(const platform::Collider2D& other) {
  triggerEvent.Invoke(other);
}
