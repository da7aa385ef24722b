#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace platform {

// The on-screen desktop consent form: its accept button calls Accept, which
// tells the consent service the form was dismissed and removes the form.
class ConsentFormView final : public Component {
 public:
  void Accept();

  Ref<Button> acceptButton;

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("acceptButton", acceptButton);
  }

  // Set by the service when it shows the form.
  std::function<void()> onDismissed;

 private:
  ListenerId listener_ = 0;
};

}  // namespace platform
