/*
 * Emits the optional burst when the object starts, then leaves a coroutine waiting that destroys
 * the whole object, this component included, when its time is up.
 */
#include "play/EffectLifetime.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneApi.h"
#include "platform/render/ParticleSystem.h"

PLATFORM_REGISTER_COMPONENT(EffectLifetime);

void EffectLifetime::Start() {
  if (burst > 0)
    if (auto* particles = gameObject().GetComponent<platform::ParticleSystem>())
      particles->Emit(burst);
  StartCoroutine(DestroyLater());
}

platform::Coroutine EffectLifetime::DestroyLater() {
  co_await platform::Wait::Seconds(seconds);
  platform::Destroy(&gameObject());
}
