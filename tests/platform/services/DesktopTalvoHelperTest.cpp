/*
 * Checks how a country code is taken from locale names and from the process environment. One test
 * hands names straight to the static parser; the other sets the three locale variables row by row
 * and asks a helper object. Those variables belong to the whole process, and the last row leaves
 * them unset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/services/DesktopTalvoHelper.h"

using platform::DesktopTalvoHelper;

TEST(DesktopTalvoHelperTest, CountryIsTheLocaleTerritory) {
  // The country is what follows the underscore, up to a dot or at sign, with its case kept; a
  // single character or a second underscore gives nothing.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"ko_KR.UTF-8", "KR"},       {"en_US", "US"},           {"sr_RS@latin", "RS"},
      {"es_419.UTF-8", "419"},     {"de_at", "at"},           {"C", std::nullopt},
      {"POSIX", std::nullopt},     {"C.UTF-8", std::nullopt}, {"en", std::nullopt},
      {"en_.UTF-8", std::nullopt}, {"en_A", std::nullopt},    {"en_US_x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [locale, country] : cases)
    EXPECT_EQ(DesktopTalvoHelper::CountryFromLocale(locale), country) << locale;
}

TEST(DesktopTalvoHelperTest, TheFirstLocaleVariableSetDecides) {
  struct Env {
    const char* all;
    const char* messages;
    const char* lang;
    std::optional<std::string> country;  // nothing: the call fails
  };
  // An empty variable is passed over, so row two takes FR from LC_MESSAGES. "C" counts as set: row
  // four throws although LANG names KR.
  const Env cases[] = {
      {nullptr, nullptr, "ko_KR.UTF-8", "KR"},
      {"", "fr_FR.UTF-8", "ko_KR.UTF-8", "FR"},
      {"ja_JP.UTF-8", "fr_FR.UTF-8", "ko_KR.UTF-8", "JP"},
      {"C", nullptr, "ko_KR.UTF-8", std::nullopt},
      {nullptr, nullptr, nullptr, std::nullopt},
  };
  auto set = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  DesktopTalvoHelper helper;
  for (const Env& c : cases) {
    set("LC_ALL", c.all);
    set("LC_MESSAGES", c.messages);
    set("LANG", c.lang);
    if (c.country)
      EXPECT_EQ(helper.DeviceCountryCode(), *c.country);
    else
      EXPECT_THROW(helper.DeviceCountryCode(), std::runtime_error);
  }
}
