#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

enum class ADStatus : int32_t;

// Binds a button that offers a rewarded advertisement to the advertisement's status: the
// button is interactable only while one is READY, and `loadingLook` (a child laid over the
// button, so nothing moves) is shown while none is, its `spinner` turning. With `adId` set, a press
// shows the advertisement for that id; the screen listens to ADManager::OnAdRewardEvent for it.
// Screens with their own condition (an entry already owned, a claim already taken) call
// SetAllowed; the button is then interactable only when both hold.
class ADButton : public platform::Component {
 public:
  platform::Ref<platform::Button> button;
  platform::Ref<platform::GameObject> loadingLook;
  platform::Ref<platform::GameObject> spinner;
  // Shown instead while one is READY (an advertisement icon), when set.
  platform::Ref<platform::GameObject> readyLook;
  std::string adId;

  void SetAllowed(bool allowed);
  bool allowed() const { return allowed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("button", button);
    v.Field("loadingLook", loadingLook);
    v.Field("spinner", spinner);
    v.Field("readyLook", readyLook);
    v.Field("adId", adId);
  }

 private:
  void Apply(ADStatus status);

  platform::ListenerId statusListener_ = 0;
  platform::ListenerId clickListener_ = 0;
  bool allowed_ = true;
  float spin_ = 0;
};
