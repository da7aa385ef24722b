#pragma once

#include <string>
#include <string_view>

namespace platform {

// Random identifiers from a cryptographically strong source; every alphabet character is equally
// likely (no modulo bias).
class RandomId {
 public:
  // `length` characters drawn from `alphabet` (which must not be empty).
  static std::string Generate(size_t length, std::string_view alphabet);
  // Opens the random source (its library is loaded at its first use) ahead of the first
  // identifier, in an idle moment.
  static void Prepare();
};

}  // namespace platform
