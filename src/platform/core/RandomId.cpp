#include "platform/core/RandomId.h"

#include <sodium.h>

#include <stdexcept>

namespace platform {

std::string RandomId::Generate(size_t length, std::string_view alphabet) {
  if (alphabet.empty()) throw std::invalid_argument("RandomId: empty alphabet");
  if (sodium_init() < 0) throw std::runtime_error("RandomId: libsodium failed to start");
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i)
    out.push_back(alphabet[randombytes_uniform(static_cast<uint32_t>(alphabet.size()))]);
  return out;
}

}  // namespace platform
