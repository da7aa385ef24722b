/*
 * Finds the base direction and the embedding levels of UTF-8 text with FriBidi, which works on
 * code points. Decode therefore converts the text first and keeps each code point's byte length,
 * and Levels uses those lengths to spread the results back over the bytes.
 */
#include "platform/ui/Bidi.h"

#include <fribidi.h>

namespace platform {

namespace {

// Decodes UTF-8 into code points, remembering the byte length of each; bad bytes read as
// U+FFFD, one byte each.
void Decode(std::string_view t, std::vector<FriBidiChar>& chars, std::vector<uint8_t>& lengths) {
  for (size_t i = 0; i < t.size();) {
    const auto c = static_cast<unsigned char>(t[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a continuation byte with no
    // lead before it.
    const int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    // The mask keeps the lead byte's payload bits. For C3 A9 it leaves 3, and the loop then makes
    // (3 << 6) | 0x29 = U+00E9.
    char32_t cp = extra < 0 ? 0xFFFD : extra == 0 ? c : c & (0x3F >> extra);
    size_t n = 1;
    for (int k = 0; k < extra; ++k, ++n) {
      if (i + n >= t.size() || (static_cast<unsigned char>(t[i + n]) & 0xC0) != 0x80) {
        cp = 0xFFFD;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(t[i + n]) & 0x3F);
    }
    chars.push_back(cp);
    lengths.push_back(static_cast<uint8_t>(n));
    // The lengths add up to the size of the text, even for bad input. After a break, n covers the
    // bytes accepted so far: E2 82 41 gives one U+FFFD of length 2, then "A".
    i += n;
  }
}

}  // namespace

// Empty text, or text without a strong character such as digits alone, counts as not
// right-to-left.
bool Bidi::IsRightToLeft(std::string_view text) {
  std::vector<FriBidiChar> chars;
  std::vector<uint8_t> lengths;
  Decode(text, chars, lengths);
  if (chars.empty()) return false;
  std::vector<FriBidiCharType> types(chars.size());
  fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(chars.size()), types.data());
  return fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size())) ==
         FRIBIDI_PAR_RTL;
}

std::vector<uint8_t> Bidi::Levels(std::string_view text, bool rightToLeft) {
  const uint8_t base = rightToLeft ? 1 : 0;
  std::vector<FriBidiChar> chars;
  std::vector<uint8_t> lengths;
  Decode(text, chars, lengths);
  const auto n = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size(), base);
  if (n > 0) {
    // The order matters: the bracket types are worked out from the character types, and the levels
    // from both.
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // A failure (out of memory) leaves the whole paragraph at its base level.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                            levels.data()) == 0)
      std::fill(levels.begin(), levels.end(), base);
  }
  std::vector<uint8_t> out;
  out.reserve(text.size());
  // Repeats each level once per byte, so the result is as long as `text`. In a right-to-left
  // paragraph a two-byte Hebrew letter followed by "1" gives 1, 1, 2.
  for (size_t i = 0; i < chars.size(); ++i)
    out.insert(out.end(), lengths[i], static_cast<uint8_t>(levels[i]));
  return out;
}

}  // namespace platform
