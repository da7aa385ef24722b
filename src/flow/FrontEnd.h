#pragma once

#include "platform/assets/AssetReference.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

// The start scene's only component: starts the consent update, the profile and analytics,
// plays the logo, and once the logo reaches "logo_end" waits for the consent step and the
// notification permission, then loads the scene "Main".
class FrontEnd final : public platform::Component {
 public:
  // The logo animation, instantiated under `canvasRoot`.
  platform::AssetReference FrontLogo;
  platform::Ref<platform::GameObject> canvasRoot;
  // The logo's animator once it has loaded; cleared when the logo has finished.
  platform::Ref<platform::Animator> frontAnimator;

  // The address of the main scene.
  static constexpr const char* kMainScene = "Main";
  // The logo's final state.
  static constexpr const char* kLogoEnd = "logo_end";

  void Awake() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("FrontLogo", FrontLogo);
    v.Field("canvasRoot", canvasRoot);
  }

 private:
  platform::Coroutine OnGameStart();
  platform::Coroutine RequestNotificationPermission();
  void MainLoaded() {}
};
