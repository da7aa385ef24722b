/*
 * Loads string tables on demand and turns keys into formatted text. Nearly every public call goes
 * through Loaded(), which on first use reads the locale list, picks the starting locale and reads
 * its tables and the default's. Lookups try the selected locale, then the default, and Format
 * fills the placeholders. The loaded data sits in one static Tables object that Reset replaces,
 * while variables are kept apart and outlive it.
 */
#include "platform/l10n/Localization.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/Storage.h"
#include "platform/ui/FontLibrary.h"

namespace platform {

Event<const std::string&> Localization::OnSelectedLocaleChanged;

namespace {

constexpr std::string_view kTextsPrefix = "texts/";
constexpr std::string_view kLocalesAddress = "texts/locales";
// The player's pick, kept in the data directory so the next start opens in it.
constexpr const char* kPickFile = "locale";

std::filesystem::path PickFile() { return Storage::persistentDataPath() / kPickFile; }

// Trims trailing white space, including the newline SavePick writes; a missing or blank file gives
// "".
std::string SavedPick() {
  auto text = Storage::ReadAllText(PickFile());
  if (!text) return "";
  const auto end = text->find_last_not_of(" \t\r\n");
  return end == std::string::npos ? "" : text->substr(0, end + 1);
}

// A failed write is only logged, so the choice still holds for this run.
void SavePick(const std::string& code) {
  try {
    Storage::WriteAllText(PickFile(), code + "\n");
  } catch (const IOError& e) {
    Debug::LogWarning(std::string("localisation: the picked language is not kept: ") + e.what());
  }
}

struct Tables {
  bool loaded = false;
  std::vector<Locale> locales;
  std::string defaultCode;
  std::string selected;
  // locale code → table name → key → text; a locale's tables are read when it is first needed
  // (the default and the selected one), not all at start-up
  std::map<std::string,
           std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>,
           std::less<>>
      texts;
  std::set<std::string, std::less<>> read;  // locale codes whose tables are read
};

Tables& State() {
  static Tables tables;
  return tables;
}

// A function-local static is built on first use, so static initialisers in other source files can
// register variables in whatever order they run.
std::map<std::string, std::function<std::string()>, std::less<>>& Variables() {
  static std::map<std::string, std::function<std::string()>, std::less<>> variables;
  return variables;
}

void ApplyFont(const Locale& locale) {
  // A locale without a font sets "latin" rather than leaving the previous locale's font in place.
  FontLibrary::SetDefaultFont(locale.font.empty() ? "latin" : locale.font);
}

// If an entry throws, the locales added before it stay but the default code is not read; Loaded
// then takes the first locale.
void LoadLocales(Tables& t) {
  auto& store = AssetStore::Instance();
  if (!store.Exists(kLocalesAddress)) return;
  try {
    auto data = store.LoadJson(kLocalesAddress);
    for (const auto& l : data->value("locales", nlohmann::json::array())) {
      Locale locale{l.value("code", ""), l.value("name", ""), l.value("font", "")};
      if (!locale.code.empty()) t.locales.push_back(std::move(locale));
    }
    t.defaultCode = data->value("default", "");
  } catch (const std::exception& e) {
    Debug::LogError(std::string("localisation: ") + e.what());
  }
}

// Reads the tables of one locale ("texts/<table>/<code>"), once.
void LoadTables(Tables& t, std::string_view locale) {
  // The code is marked as read before its tables load, so a table that fails is not tried again
  // until Reset.
  if (locale.empty() || !t.read.emplace(locale).second) return;
  auto& store = AssetStore::Instance();
  for (const auto& address : store.AllAddresses(kTextsPrefix)) {
    if (address == kLocalesAddress) continue;
    // "texts/menu/en" leaves "menu/en", which splits into table "menu" and code "en". With a
    // further slash, as in "texts/a/b/en", the code part is "b/en" and does not match "en".
    const std::string_view rest = std::string_view(address).substr(kTextsPrefix.size());
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos || rest.substr(slash + 1) != locale) continue;
    const std::string table(rest.substr(0, slash));
    const std::string code(rest.substr(slash + 1));
    // Caught per table, so one broken table is logged and the others still load.
    try {
      auto data = store.LoadJson(address);
      if (!data->is_object()) throw std::runtime_error("a table is an object of key → text");
      auto& entries = t.texts[code][table];
      for (auto& [key, value] : data->items())
        if (value.is_string()) entries[key] = value.get<std::string>();
    } catch (const std::exception& e) {
      Debug::LogError("localisation table " + address + ": " + e.what());
    }
  }
}

Tables& Loaded() {
  Tables& t = State();
  if (t.loaded) return t;
  // Set before the work below, because FindLocale calls Loaded again and would otherwise recurse
  // without end.
  t.loaded = true;
  LoadLocales(t);
  if (t.defaultCode.empty() && !t.locales.empty()) t.defaultCode = t.locales.front().code;
  // The default's tables are needed whatever is selected, as the fallback for missing keys.
  LoadTables(t, t.defaultCode);
  // The player's last pick, else the settings' starting locale, else the default one.
  std::string start = SavedPick();
  if (!start.empty() && !Localization::FindLocale(start)) {
    Debug::LogWarning("localisation: the saved language \"" + start + "\" is not offered");
    start.clear();
  }
  if (start.empty()) start = Settings::GetString("locale", "");
  // An unknown settings code falls back without a warning. With "en" as default, a saved "fr" that
  // is not offered and a setting of "ko" that is, the start is "ko".
  if (start.empty() || !Localization::FindLocale(start)) start = t.defaultCode;
  t.selected = start;
  LoadTables(t, t.selected);
  if (const Locale* l = Localization::FindLocale(start)) ApplyFont(*l);
  return t;
}

// An empty table name searches the tables in name order and the first hit wins, so a key in both
// "dialog" and "menu" comes from "dialog". The pointer leads into the map and stays valid while
// other locales load, but not after Reset.
const std::string* Lookup(const Tables& t, std::string_view code, std::string_view table,
                          std::string_view key) {
  auto loc = t.texts.find(code);
  if (loc == t.texts.end()) return nullptr;
  for (const auto& [name, entries] : loc->second) {
    if (!table.empty() && name != table) continue;
    if (auto it = entries.find(key); it != entries.end()) return &it->second;
  }
  return nullptr;
}

// "{name}", "{name+3}" or "{name-1}": the variable's value, with an integer offset applied.
bool ExpandVariable(std::string_view body, std::string& out) {
  // For "coins+3" with coins at "10", the name is "coins", base is 10 and offset is 3, which gives
  // "13".
  auto sign = body.find_first_of("+-");
  const std::string_view name = body.substr(0, sign);
  auto it = Variables().find(name);
  if (it == Variables().end()) return false;
  std::string value = it->second ? it->second() : std::string();
  if (sign != std::string_view::npos) {
    long long base = 0, offset = 0;
    const std::string_view off = body.substr(sign + 1);
    auto [p1, e1] = std::from_chars(value.data(), value.data() + value.size(), base);
    auto [p2, e2] = std::from_chars(off.data(), off.data() + off.size(), offset);
    // False leaves out untouched, and Format then shows the placeholder as written.
    if (e1 != std::errc() || e2 != std::errc() || p2 != off.data() + off.size()) return false;
    value = std::to_string(body[sign] == '+' ? base + offset : base - offset);
  }
  out += value;
  return true;
}

void ResetLocalization() { Localization::Reset(); }
PLATFORM_STATIC_RESET(ResetLocalization);

}  // namespace

const std::vector<Locale>& Localization::AvailableLocales() { return Loaded().locales; }

const Locale* Localization::FindLocale(std::string_view code) {
  for (const auto& l : Loaded().locales)
    if (l.code == code) return &l;
  return nullptr;
}

const std::string& Localization::SelectedLocaleCode() { return Loaded().selected; }

void Localization::SetSelectedLocale(std::string_view code) {
  Tables& t = Loaded();
  const Locale* locale = FindLocale(code);
  if (!locale) {
    Debug::LogWarning("localisation: no locale \"" + std::string(code) + "\"");
    return;
  }
  // Choosing the current locale again neither writes the file nor raises the event.
  if (t.selected == code) return;
  t.selected = locale->code;
  // Tables and font are in place before the event, so listeners can fetch the new texts at once.
  LoadTables(t, t.selected);
  ApplyFont(*locale);
  SavePick(t.selected);
  // Listeners get a copy, so one that changes the selection does not alter the code the others
  // receive.
  const std::string selected = t.selected;
  OnSelectedLocaleChanged.Invoke(selected);
}

std::string Localization::GetString(std::string_view key, const std::vector<std::string>& args) {
  return GetString("", key, args);
}

std::string Localization::GetString(std::string_view table, std::string_view key,
                                    const std::vector<std::string>& args) {
  const Tables& t = Loaded();
  const std::string* text = Lookup(t, t.selected, table, key);
  if (!text) text = Lookup(t, t.defaultCode, table, key);
  // The bare key is returned unformatted, so braces in it stay.
  if (!text) return std::string(key);
  return Format(*text, args);
}

// A key with an empty text still counts as present, since only a missing entry gives null.
bool Localization::HasString(std::string_view key) {
  const Tables& t = Loaded();
  return Lookup(t, t.selected, "", key) || Lookup(t, t.defaultCode, "", key);
}

// Makes one pass and does not scan inserted values again, so braces in an argument stay as they
// are. "{{{0}}} {1}" with "a" and "b" gives "{a} b".
std::string Localization::Format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const auto close = pattern.find('}', i + 1);
    // An opening brace that is never closed is copied with the rest of the pattern.
    if (close == std::string_view::npos) {
      out += pattern.substr(i);
      break;
    }
    const std::string_view body = pattern.substr(i + 1, close - i - 1);
    size_t index = 0;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), index);
    if (ec == std::errc() && p == body.data() + body.size() && !body.empty()) {
      // A number beyond the arguments writes nothing: with one argument, "{1}" disappears.
      if (index < args.size()) out += args[index];
    } else if (!ExpandVariable(body, out)) {
      // Unknown placeholders stay visible, so a missing variable is noticed.
      out += pattern.substr(i, close - i + 1);
    }
    i = close;
  }
  return out;
}

void Localization::RegisterVariable(std::string name, std::function<std::string()> value) {
  Variables()[std::move(name)] = std::move(value);
}

// The saved pick stays on disk, so the next load starts from it again. Listeners are dropped, and
// pointers or references into the old locale list become invalid.
void Localization::Reset() {
  State() = Tables{};
  OnSelectedLocaleChanged.Clear();
}

}  // namespace platform
