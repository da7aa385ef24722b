#pragma once

#include <string>
#include <string_view>

// Small text helpers shared by the screens.
class Extensions {
 public:
  // The text with its characters (code points) in reverse order.
  static std::string Reverse(std::string_view text);
  // `number` in decimal, for a level or episode number inside a localised text. The digits go in
  // as they are in every locale: the text renderer keeps a number in its order inside
  // right-to-left text, so under "ar" and "fa" level 13 reads 13 without reversing it here.
  static std::string DigitText(int number);
};
