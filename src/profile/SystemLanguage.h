#pragma once

#include <optional>
#include <string>
#include <string_view>

// The device's system languages, as the platform names them: single PascalCase words, stored in
// the save file by name.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Hindi,
  Persian,
  Malay,
  Unknown,
};

// The enumeration name ("Korean", "ChineseSimplified", …).
std::string_view SystemLanguageName(SystemLanguage language);

// The language whose name equals `name` ignoring letter case, or nothing.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

// The language of a POSIX locale name such as "ko_KR.UTF-8", "zh_TW" or "sr_RS@latin"; Unknown
// for "C", "POSIX", an empty name or a language not in the enumeration.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The device's language: the first set of LC_ALL, LC_MESSAGES and LANG.
SystemLanguage DeviceSystemLanguage();
