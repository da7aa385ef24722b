#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace platform {

// The on-screen desktop consent form: the player's accept button calls Accept, which tells the
// consent service the form was dismissed and removes the form.
class ConsentFormView final : public Component {
 public:
  void Accept();

  // Set by the service when it shows the form.
  std::function<void()> onDismissed;
};

}  // namespace platform
