/*
 * Opens fonts by name through SDL_ttf, splits mixed text into pieces by font, and measures or
 * renders a piece. All of it shares one state: the opened fonts, a cache of sizes, a cache of
 * textures and a generation counter. Measuring and rendering take the same path: build the key,
 * look in the cache, open the font, set its direction, then store the result. Registering a font
 * empties both caches and raises the counter; changing the default font only raises it, because
 * cache keys already name their font.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Bidi.h"

namespace platform {

namespace {

// A cache that reaches its limit is emptied whole before the next entry goes in, so no record of
// use is needed.
constexpr size_t kMaxCachedRenders = 1024;
constexpr size_t kMaxCachedSizes = 8192;

std::map<std::string, std::string> ShippedFonts() {
  return {{"latin", "DejaVuSans.ttf"},
          {"latin-bold", "DejaVuSans-Bold.ttf"},
          {"hangul", "NanumGothic.ttf"},
          {"hangul-bold", "NanumGothicBold.ttf"},
          {"arabic", "NotoSansArabic-Regular.ttf"},
          {"arabic-bold", "NotoSansArabic-Bold.ttf"}};
}

struct State {
  bool initialised = false;
  // Set when SDL_ttf could not start; later opens then give up at once instead of trying and
  // logging again.
  bool failed = false;
  std::string defaultFont = "latin";
  std::map<std::string, std::string> files = ShippedFonts();
  // Keyed by font name and pixel size. A null value records a failed open, so the folders are not
  // searched again for that pair.
  std::map<std::tuple<std::string, int>, TTF_Font*> open;
  std::map<std::string, bool> missingLogged;
  std::map<std::string, std::shared_ptr<const Texture2D>> renders;
  // Measured sizes by the same key as renders: texts are measured again every frame they are
  // laid out, and shaping them is the costly part.
  std::unordered_map<std::string, Vector2> sizes;
  uint64_t generation = 0;

  // Drops results only; opened fonts stay open, and callers see the raised generation and rebuild
  // their layouts.
  void Forget() {
    renders.clear();
    sizes.clear();
    ++generation;
  }

  // Fonts are closed at process exit so the font and shaping libraries release everything.
  ~State() {
    for (auto& [key, font] : open)
      if (font) TTF_CloseFont(font);
    // Has to follow the closes above, since fonts must not be closed after the library shuts down.
    if (initialised) TTF_Quit();
  }
};

State& S() {
  // Built on first use, so it does not depend on the order in which static objects are
  // initialised.
  static State state;
  return state;
}

void ResetFonts() { FontLibrary::Reset(); }

// Searches the content's folder before the system ones, so a font shipped with the content wins
// over an installed copy. Returns an empty string when no folder has the file.
std::string FindFile(const std::string& file) {
  std::vector<std::filesystem::path> dirs;
  const auto& root = AssetStore::Instance().contentRoot();
  if (!root.empty()) dirs.push_back(root / "fonts");
  for (const char* d :
       {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/nanum",
        "/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype", "/usr/local/share/fonts"})
    dirs.emplace_back(d);
  // With an error code, a folder that is missing or can't be read counts as no match instead of
  // throwing.
  std::error_code ec;
  for (auto& d : dirs)
    if (std::filesystem::is_regular_file(d / file, ec)) return (d / file).string();
  return {};
}

TTF_Font* Open(const std::string& name, int pixelSize, bool bold) {
  State& s = S();
  if (s.failed) return nullptr;
  if (!s.initialised) {
    if (TTF_Init() != 0) {
      Debug::LogError(std::string("fonts unavailable: ") + TTF_GetError());
      s.failed = true;
      return nullptr;
    }
    s.initialised = true;
  }
  // Bold text uses a file of its own when one is registered: "latin" becomes "latin-bold", and
  // that name is used for the lookup, the cache slot and the warning.
  std::string key = bold && s.files.count(name + "-bold") ? name + "-bold" : name;
  auto slot = std::make_tuple(key, pixelSize);
  if (auto it = s.open.find(slot); it != s.open.end()) return it->second;
  TTF_Font* font = nullptr;
  auto file = s.files.find(key);
  const std::string path = file == s.files.end() ? std::string() : FindFile(file->second);
  if (!path.empty()) font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    // Warns once per font name, whatever sizes are tried, until Reset clears the record.
    if (!s.missingLogged[key]) {
      s.missingLogged[key] = true;
      Debug::LogWarning("font '" + key + "' not found" +
                        (path.empty() ? "" : std::string(": ") + TTF_GetError()));
    }
  } else {
    // Tests `name` rather than `key`, so the bold file gets the script setting too.
    if (name == "arabic") {
      TTF_SetFontScriptName(font, "Arab");
    } else if (name == "hangul") {
      TTF_SetFontScriptName(font, "Hang");
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold && key == name) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  s.open[slot] = font;
  return font;
}

// Decodes one UTF-8 code point at `i` (advancing it); bad bytes read as U+FFFD.
char32_t Next(std::string_view t, size_t& i) {
  const auto c = static_cast<unsigned char>(t[i++]);
  if (c < 0x80) return c;
  // The lead byte tells how many continuation bytes follow; -1 marks a continuation byte with no
  // lead. For EA B0 80, `extra` is 2 and the mask 0x0F keeps 0xA; adding six bits from each
  // following byte gives 0x2B0, then 0xAC00, a Hangul syllable.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that does not fit is left unread, so the next call starts on it. The lead byte was
    // already consumed, so a caller's loop still moves forward on bad or cut-off text.
    if (i >= t.size() || (static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(t[i++]) & 0x3F);
  }
  return cp;
}

// One font object serves both directions: the direction is set before every layout.
void SetDirection(TTF_Font* font, bool rightToLeft) {
  TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// Covers ASCII digits, spaces, punctuation and control characters; nothing above 0x7F counts as
// neutral.
bool IsNeutral(char32_t cp) {
  return cp < 0x80 && !((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'));
}

}  // namespace

PLATFORM_STATIC_RESET(ResetFonts);

FontLibrary::Script FontLibrary::ScriptOf(char32_t cp) {
  if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
      (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xA960 && cp <= 0xA97F) ||
      (cp >= 0xD7B0 && cp <= 0xD7FF))
    return Script::Hangul;
  if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) ||
      (cp >= 0x08A0 && cp <= 0x08FF) || (cp >= 0xFB50 && cp <= 0xFDFF) ||
      (cp >= 0xFE70 && cp <= 0xFEFF))
    return Script::Arabic;
  return Script::Latin;
}

std::string FontLibrary::FontFor(Script script) {
  switch (script) {
    case Script::Hangul:
      return "hangul";
    case Script::Arabic:
      return "arabic";
    case Script::Latin:
      break;
  }
  return S().defaultFont;
}

bool FontLibrary::IsRightToLeft(std::string_view text) { return Bidi::IsRightToLeft(text); }

std::vector<FontLibrary::Segment> FontLibrary::Split(std::string_view text,
                                                     std::string_view requestedFont) {
  std::vector<Segment> out;
  // A named font is taken as it is, with no splitting and no fallback to Latin. The result is one
  // segment, even for empty text.
  if (!requestedFont.empty()) {
    out.push_back({std::string(text), std::string(requestedFont), requestedFont == "arabic"});
    return out;
  }
  std::string current;
  std::string font;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const char32_t cp = Next(text, i);
    const std::string_view bytes = text.substr(start, i - start);
    // Digits and punctuation stay with the script around them so numbers inside a Korean or
    // Arabic sentence are shaped with it.
    std::string f = IsNeutral(cp) && !font.empty() ? font : FontFor(ScriptOf(cp));
    // A locale's default font may lack Latin letters or signs ("x3", "100%" with the Arabic
    // font): such a character goes to the Latin font rather than showing as a box.
    if (f != "latin" && !HasGlyphs(f, bytes) && HasGlyphs("latin", bytes)) f = "latin";
    // A piece ends only when the font changes. With "latin" as default, "abc 12 가" gives "abc 12 "
    // in latin and "가" in hangul. A neutral character with nothing before it takes the default
    // font, so "12 가" splits the same way.
    if (!font.empty() && f != font) {
      out.push_back({current, font, font == "arabic"});
      current.clear();
    }
    font = f;
    current += bytes;
  }
  if (!current.empty()) out.push_back({current, font, font == "arabic"});
  return out;
}

namespace {

std::string CacheKey(const std::string& font, int pixelSize, std::string_view text, bool bold,
                     bool rightToLeft) {
  // Every input that changes the result is part of the key. Bold "Hi" in latin at size 12, left to
  // right, gives "latin", a separator, "12b>", a separator and "Hi". The text comes last, so
  // whatever it contains cannot shift the other fields.
  std::string key = font + '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r") +
                    (rightToLeft ? "<" : ">") + '\x1f';
  key += text;
  return key;
}

}  // namespace

Vector2 FontLibrary::Measure(const std::string& font, int pixelSize, std::string_view text,
                             bool bold, bool rightToLeft) {
  if (text.empty()) return {};
  State& state = S();
  std::string key = CacheKey(font, pixelSize, text, bold, rightToLeft);
  if (auto it = state.sizes.find(key); it != state.sizes.end()) return it->second;
  TTF_Font* f = Open(font, pixelSize, bold);
  // Failures are not stored among the sizes, so a font registered later under this name is
  // measured normally.
  if (!f) return {};
  SetDirection(f, rightToLeft);
  int w = 0, h = 0;
  // SDL_ttf needs a null-terminated string, which a string_view does not promise.
  const std::string s(text);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {};
  const Vector2 size{static_cast<float>(w), static_cast<float>(h)};
  if (state.sizes.size() >= kMaxCachedSizes) state.sizes.clear();
  state.sizes.emplace(std::move(key), size);
  return size;
}

int FontLibrary::LineSkip(const std::string& font, int pixelSize) {
  TTF_Font* f = Open(font, pixelSize, false);
  // Without the font, the pixel size stands in, so lines still advance.
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

std::shared_ptr<const Texture2D> FontLibrary::Render(const std::string& font, int pixelSize,
                                                     std::string_view text, bool bold,
                                                     bool rightToLeft) {
  if (text.empty()) return nullptr;
  State& s = S();
  std::string key = CacheKey(font, pixelSize, text, bold, rightToLeft);
  if (auto it = s.renders.find(key); it != s.renders.end()) return it->second;
  TTF_Font* f = Open(font, pixelSize, bold);
  if (!f) return nullptr;
  SetDirection(f, rightToLeft);
  const std::string str(text);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, str.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  // RGBA32 means the bytes lie in the order R, G, B, A on any platform, four per pixel, which the
  // copy below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return nullptr;
  auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copies row by row because a surface row may be padded: a width of 5 needs 20 bytes, but
  // `pitch` can be larger, while the texture's rows are packed.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                rgba->w * 4,
                texture->mutablePixels().data() + static_cast<size_t>(y) * rgba->w * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // Textures that callers still hold outlive this, kept by their shared pointers.
  if (s.renders.size() >= kMaxCachedRenders) s.renders.clear();
  s.renders.emplace(std::move(key), texture);
  return texture;
}

bool FontLibrary::HasGlyphs(const std::string& font, std::string_view text) {
  // Which glyphs a font has does not depend on its size, so one fixed size serves each check.
  TTF_Font* f = Open(font, 16, false);
  // A font that can't be opened counts as lacking the glyphs, which lets Split fall back to latin.
  if (!f) return false;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = Next(text, i);
    // Spaces and line breaks are passed over, as a missing glyph for them would show no box.
    if (cp == ' ' || cp == '\n') continue;
    if (!TTF_GlyphIsProvided32(f, cp)) return false;
  }
  return true;
}

void FontLibrary::SetDefaultFont(std::string name) {
  State& s = S();
  // Setting the same font again leaves the generation alone, so callers keep their layouts.
  if (s.defaultFont == name) return;
  s.defaultFont = std::move(name);
  ++s.generation;
}

uint64_t FontLibrary::generation() { return S().generation; }

const std::string& FontLibrary::defaultFont() { return S().defaultFont; }

void FontLibrary::RegisterFont(const std::string& name, const std::string& file) {
  State& s = S();
  s.files[name] = file;
  // Closes each size opened under this name, and also removes remembered failures, so the next use
  // tries the new file.
  for (auto it = s.open.begin(); it != s.open.end();) {
    if (std::get<0>(it->first) == name) {
      if (it->second) TTF_CloseFont(it->second);
      it = s.open.erase(it);
    } else {
      ++it;
    }
  }
  s.Forget();
}

void FontLibrary::Reset() {
  // Open fonts of the shipped files stay open across tests (reopening them buys nothing).
  State& s = S();
  s.defaultFont = "latin";
  s.Forget();
  s.missingLogged.clear();
  if (s.files != ShippedFonts()) {
    // With a changed table, an open font may come from a file that was replaced, so all are closed
    // before the shipped names return.
    for (auto& [key, font] : s.open)
      if (font) TTF_CloseFont(font);
    s.open.clear();
    s.files = ShippedFonts();
  }
}

}  // namespace platform
