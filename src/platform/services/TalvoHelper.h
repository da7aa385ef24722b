#pragma once

#include <memory>
#include <string>

namespace platform {

// The maker's native device plug-in: the device's country code. The desktop build answers from
// the operating system's locale; tests install their own.
class TalvoHelper {
 public:
  virtual ~TalvoHelper() = default;

  // The country code as the device reports it (any letter case). Throws std::runtime_error
  // when the device cannot tell.
  virtual std::string DeviceCountryCode() = 0;

  // Asks the installed plug-in (the desktop one unless another was installed).
  static std::string GetDeviceCountryCode() { return Current().DeviceCountryCode(); }

  static TalvoHelper& Current();
  // Installs a plug-in (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<TalvoHelper> helper);
  // Changes whenever another plug-in is installed, so an answer kept from one is not taken for
  // the next one's.
  static unsigned Generation();
};

}  // namespace platform
