#pragma once

#include <memory>
#include <string>

namespace platform {

// Opens a web page in the device's browser.
class WebPageOpener {
 public:
  virtual ~WebPageOpener() = default;
  // False when the address is refused (only plain http and https addresses are opened).
  virtual bool Open(const std::string& url) = 0;

  // An absolute http(s) address without spaces, quotes or control characters.
  static bool IsOpenable(const std::string& url);

  static WebPageOpener& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<WebPageOpener> service);
};

}  // namespace platform
