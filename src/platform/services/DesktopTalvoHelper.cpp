/*
 * Derives a country code from the process environment: the first non-empty locale variable is
 * parsed for its territory, and a failure to get one is reported by exception.
 */
#include "platform/services/DesktopTalvoHelper.h"

#include <cstdlib>
#include <stdexcept>

namespace platform {

std::optional<std::string> DesktopTalvoHelper::CountryFromLocale(std::string_view locale) {
  const size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  std::string_view territory = locale.substr(underscore + 1);
  // With neither '.' nor '@' present, find_first_of returns npos and substr keeps the whole rest,
  // so "pt_BR" gives "BR".
  territory = territory.substr(0, territory.find_first_of(".@"));
  if (territory.size() < 2 || territory.size() > 3) return std::nullopt;
  for (char c : territory) {
    const bool letterOrDigit =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return std::nullopt;
  }
  return std::string(territory);
}

std::string DesktopTalvoHelper::DeviceCountryCode() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    // The first locale variable that is set decides, as it does for the C library.
    if (auto country = CountryFromLocale(value)) return *country;
    // The search stops here: LC_ALL=C throws even when LANG is en_US.UTF-8.
    throw std::runtime_error(std::string("locale ") + value + " names no country");
  }
  throw std::runtime_error("no locale set");
}

}  // namespace platform
