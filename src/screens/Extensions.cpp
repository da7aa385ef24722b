/*
 * Text helpers for the screens: one reverses a UTF-8 string by character, the other writes an
 * integer in decimal.
 */
#include "screens/Extensions.h"

#include <vector>

std::string Extensions::Reverse(std::string_view text) {
  // Reverse whole UTF-8 sequences so a multi-byte character survives.
  std::vector<std::string_view> chars;
  for (size_t i = 0; i < text.size();) {
    // Bytes of the form 10xxxxxx continue a character, so n grows to the sequence's length.
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  std::string out;
  out.reserve(text.size());
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
  return out;
}

std::string Extensions::DigitText(int number) { return std::to_string(number); }
