#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Bidirectional text order (the Unicode bidirectional algorithm, through FriBidi). A paragraph
// gets one embedding level per byte: even levels read left to right, odd ones right to left; in
// a right-to-left paragraph Arabic letters sit at level 1 and numbers and Latin words at level
// 2, so they keep their own order inside it. Shaping (joining Arabic letters) is left to the
// font renderer, which lays out each run in the direction of its level.
class Bidi {
 public:
  // Whether the first strong character of `text` (UTF-8) is right-to-left.
  static bool IsRightToLeft(std::string_view text);
  // The embedding level of every byte of the UTF-8 paragraph `text` (the bytes of one code point
  // share its level) with the given base direction. Newlines are not special here.
  static std::vector<uint8_t> Levels(std::string_view text, bool rightToLeft);

  // Reorders `items` of one line from logical to visual (left-to-right) order by their levels:
  // from the highest level down to the lowest odd one, every run of items at that level or
  // above is reversed. An item at an odd level is also drawn right to left itself.
  template <class T, class LevelOf>
  static void Reorder(std::vector<T>& items, LevelOf levelOf) {
    int highest = 0, lowestOdd = 255;
    for (const auto& item : items) {
      const int level = levelOf(item);
      highest = std::max(highest, level);
      if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
    }
    for (int level = highest; level >= lowestOdd; --level)
      for (size_t i = 0; i < items.size();) {
        if (levelOf(items[i]) < level) {
          ++i;
          continue;
        }
        size_t end = i;
        while (end < items.size() && levelOf(items[end]) >= level) ++end;
        std::reverse(items.begin() + static_cast<std::ptrdiff_t>(i),
                     items.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
      }
  }
};

}  // namespace platform
