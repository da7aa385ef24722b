// Feeds arbitrary bytes to ParseJson and to the JSON library's own parser: both must accept the
// same texts and build the same document, value types included.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/JsonText.h"

namespace {

bool Same(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !Same(ia.value(), ib.value())) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto parsed = platform::ParseJson(text, "input", error);
  const auto expected = nlohmann::json::parse(text, nullptr, false);
  // The library's parser has no nesting limit; ParseJson refuses deeper texts on purpose.
  if (!parsed && error.find("nested deeper") != std::string::npos) return 0;
  if (parsed.has_value() == expected.is_discarded()) __builtin_trap();
  if (parsed && !Same(*parsed, expected)) __builtin_trap();
  return 0;
}
