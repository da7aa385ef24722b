#pragma once

#include "platform/services/WebPageOpener.h"

namespace platform {

// Desktop: with a display, hands the address to xdg-open as a single argument (no shell);
// without one it only logs the address.
class DesktopWebPageOpener final : public WebPageOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace platform
