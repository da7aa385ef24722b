#include "platform/core/RandomId.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace platform {

std::string RandomId::Generate(size_t length, std::string_view alphabet) {
  if (alphabet.empty()) throw std::invalid_argument("RandomId: empty alphabet");
  if (sodium_init() < 0) throw std::runtime_error("RandomId: libsodium failed to start");
  std::string out;
  out.reserve(length);
  if (alphabet.size() > 256) {
    for (size_t i = 0; i < length; ++i)
      out.push_back(alphabet[randombytes_uniform(static_cast<uint32_t>(alphabet.size()))]);
    return out;
  }
  // Random bytes drawn a block at a time (one system call, not one per character); a byte at or
  // above the largest multiple of the alphabet's size is dropped, so no character is favoured.
  const unsigned n = static_cast<unsigned>(alphabet.size());
  const unsigned limit = 256 - 256 % n;
  std::array<unsigned char, 64> block{};
  size_t used = block.size();
  while (out.size() < length) {
    if (used == block.size()) {
      randombytes_buf(block.data(), block.size());
      used = 0;
    }
    const unsigned b = block[used++];
    if (b < limit) out.push_back(alphabet[b % n]);
  }
  return out;
}

void RandomId::Prepare() {
  try {
    if (sodium_init() < 0) return;
    unsigned char byte = 0;
    randombytes_buf(&byte, 1);
  } catch (const std::exception&) {
    // The first identifier reports it.
  }
}

}  // namespace platform
