#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class Button;
}

// Wires the Button on its object to one navigation action, so content decides which button does
// what: `action` names a StateHelper action ("Retry", "GotoHome", "OpenPause", …) or one of the
// controller's "ChangeState" and "OpenPopup", which take `argument` (a State or Popup value).
class StateHelperButton final : public platform::Component {
 public:
  std::string action;
  int argument = 0;

  // Runs the action now (what a click does). False for an action name nobody knows.
  bool Invoke() const;
  // Whether `name` is an action this component can run.
  static bool IsKnown(const std::string& name);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("action", action);
    v.Field("argument", argument);
  }

 private:
  platform::Button* button_ = nullptr;
  platform::ListenerId listener_ = 0;
};
