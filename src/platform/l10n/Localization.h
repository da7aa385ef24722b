#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

// One language the game offers: its code ("en", "ko", "ar", "ar-SA"), its own name, and the
// font its texts default to ("" keeps the font library's choice).
struct Locale {
  std::string code;
  std::string name;
  std::string font;
};

// String tables by key and locale, the selected locale, and variables inside strings.
//
// Content: "texts/locales" lists the locales, `{ "default": "en", "locales": [ { "code": "en",
// "name": "English", "font": "latin" }, … ] }`; every address "texts/<table>/<code>" is one
// table of one locale, `{ "KEY": "text", … }`. A key missing in the selected locale falls back
// to the default locale, then to the key itself.
//
// Strings may hold "{0}", "{1}" … (the arguments of GetString) and "{name}" (a registered
// variable, read when the string is formatted; "{name+1}" adds to an integer variable).
// "{{" and "}}" write single braces.
class Localization {
 public:
  // The offered locales (loaded on first use).
  static const std::vector<Locale>& AvailableLocales();
  static const Locale* FindLocale(std::string_view code);
  // The selected locale's code ("" when no locale is offered).
  static const std::string& SelectedLocaleCode();
  // Selects an offered locale, applies its font, remembers it in the data directory (file
  // "locale") for the next start and raises OnSelectedLocaleChanged; an unknown code is logged
  // and ignored, the current one changes nothing. At start the remembered pick wins over the
  // settings' "locale", which wins over the list's default.
  static void SetSelectedLocale(std::string_view code);
  // Raised with the new locale's code.
  static Event<const std::string&> OnSelectedLocaleChanged;

  // The text of `key` in the selected locale, formatted with `args`. Without a table, every
  // table is searched.
  static std::string GetString(std::string_view key, const std::vector<std::string>& args = {});
  static std::string GetString(std::string_view table, std::string_view key,
                               const std::vector<std::string>& args);
  // Whether `key` has a text in the selected or the default locale.
  static bool HasString(std::string_view key);
  // Fills "{n}" and "{name}" in `pattern`.
  static std::string Format(std::string_view pattern, const std::vector<std::string>& args);

  // A variable for strings. Registrations from static initialisers stay for the whole process.
  static void RegisterVariable(std::string name, std::function<std::string()> value);

  // Forgets the loaded tables and the selection (the next use loads them again).
  static void Reset();
};

}  // namespace platform
