#pragma once

#include <memory>

namespace platform {

// The application as the platform runs it: quitting.
class ApplicationService {
 public:
  virtual ~ApplicationService() = default;
  // Ends the application after the current frame.
  virtual void Quit() = 0;

  static ApplicationService& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<ApplicationService> service);
};

}  // namespace platform
