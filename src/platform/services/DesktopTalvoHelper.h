#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/TalvoHelper.h"

namespace platform {

// Desktop stand-in for the device plug-in: the country is the territory of the locale in
// LC_ALL, else LC_MESSAGES, else LANG (the first that is set and not empty).
class DesktopTalvoHelper final : public TalvoHelper {
 public:
  // Throws std::runtime_error when no locale is set or it names no territory ("C", "POSIX").
  std::string DeviceCountryCode() override;

  // The territory of a POSIX locale name: "ko_KR.UTF-8" → "KR", "sr_RS@latin" → "RS"; nothing
  // when it has none or it is not 2 or 3 letters or digits.
  static std::optional<std::string> CountryFromLocale(std::string_view locale);
};

}  // namespace platform
