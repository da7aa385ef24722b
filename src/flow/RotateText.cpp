/*
 * Sets the angle from total game time instead of adding steps, so the speed does not depend on the
 * frame rate.
 */
#include "flow/RotateText.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

PLATFORM_REGISTER_COMPONENT(RotateText);

void RotateText::Update() {
  // At 0.5 s this gives -150 degrees.
  transform().setLocalRotation(-kDegreesPerSecond * static_cast<float>(platform::Time::time()));
}

void RotateText::OnDestroy() { transform().setLocalRotation(0); }
