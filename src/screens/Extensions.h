#pragma once

#include <string>
#include <string_view>

// Small text helpers shared by the screens.
class Extensions {
 public:
  // The text with its characters (code points) in reverse order.
  static std::string Reverse(std::string_view text);
  // Whether numbers are written digit-reversed into texts of the selected locale: only for the
  // codes "ar" and "fa" exactly, not for regional variants such as "ar-SA".
  static bool IsReversedDigitLocale(std::string_view code);
  // `number` in decimal, digit-reversed for the selected locale when it asks for it.
  static std::string DigitText(int number);
};
