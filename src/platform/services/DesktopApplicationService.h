#pragma once

#include "platform/services/ApplicationService.h"

namespace platform {

// Desktop: quitting stops the frame loop of the current engine.
class DesktopApplicationService final : public ApplicationService {
 public:
  void Quit() override;
};

}  // namespace platform
