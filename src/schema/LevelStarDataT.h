#pragma once

#include <cstdint>

namespace QRN {

struct LevelStarData;

// The object form of one level's stars and first-time flags.
struct LevelStarDataT {
  // Zero-based level index.
  int32_t Level = 0;
  // Bit set: bit 0 first star, bit 1 second, bit 2 third; bits 3-7 are free.
  int8_t Stars = 0;
  // Set the first time the level ends in any way.
  bool IsTotalFirst = false;
  // Set the first time the level ends in success.
  bool IsClearFirst = false;
  // Set the first time the level's ready screen opens.
  bool IsStartFirst = false;

  bool operator==(const LevelStarDataT&) const = default;
};

}  // namespace QRN

namespace flatbuffers {

QRN::LevelStarData Pack(const QRN::LevelStarDataT& obj);
QRN::LevelStarDataT UnPack(const QRN::LevelStarData& obj);

}  // namespace flatbuffers
