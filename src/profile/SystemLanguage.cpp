/*
 * Turns locale names and language names into SystemLanguage values, and values back into names.
 * DeviceSystemLanguage picks an environment variable and hands it to SystemLanguageFromLocale,
 * which cuts out the language code and looks it up in kCodes, with Chinese handled apart.
 * SystemLanguageName and ParseSystemLanguage share kNames instead, one indexing it and the other
 * searching it.
 */
#include "profile/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

// Indexed by the enumerator's value, so the order must equal the enumeration's: a swapped pair
// would still compile and give wrong names. Unknown has to stay last, since it sets the array's
// size and its name is the fallback of SystemLanguageName.
constexpr std::array<std::string_view, static_cast<size_t>(SystemLanguage::Unknown) + 1> kNames{
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Persian",
    "Malay",
    "Unknown",
};

// ISO 639 language codes (two letters, and the older or three-letter forms systems still use).
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},         {"fa", SystemLanguage::Persian},
    {"ms", SystemLanguage::Malay},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters because std::tolower is undefined for a negative char, which a non-ASCII byte
  // can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsSeparator(char c) { return c == '_' || c == '-' || c == '.' || c == '@'; }

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  const auto i = static_cast<size_t>(language);
  // A value outside the enumeration, a negative one included since it wraps to a huge index,
  // yields "Unknown".
  return i < kNames.size() ? kNames[i] : kNames.back();
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  const std::string wanted = Lower(name);
  // The text "unknown" matches the last entry and returns Unknown, which differs from the empty
  // result for an unlisted name.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (Lower(kNames[i]) == wanted) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  const std::string lower = Lower(locale);
  size_t end = 0;
  while (end < lower.size() && !IsSeparator(lower[end])) ++end;
  // The code is what precedes the first separator: "ko_KR.UTF-8" gives "ko", while "C" gives "c",
  // which matches nothing below. The view points into `lower`, so that string must outlive it.
  const std::string_view code(lower.data(), end);
  if (code == "zh") {
    // Traditional characters: an explicit script, or the regions that use them.
    const std::string_view rest(lower.data() + end, lower.size() - end);
    // "zh_TW.UTF-8" leaves "_tw.utf-8", which contains "_tw"; "zh_CN" or a bare "zh" contains no
    // mark and falls through to Simplified.
    for (std::string_view mark : {"hant", "_tw", "-tw", "_hk", "-hk", "_mo", "-mo"})
      if (rest.find(mark) != std::string_view::npos) return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  for (const auto& [c, language] : kCodes)
    if (c == code) return language;
  return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() {
  // An empty variable counts as unset, but the first non-empty one decides: LC_ALL=C gives Unknown
  // even when LANG names a language.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value)
      return SystemLanguageFromLocale(value);
  return SystemLanguage::Unknown;
}
