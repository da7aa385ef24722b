/*
 * Turns a level number and a finger stroke into a short text and reads it back. Encoding thins the
 * stroke recursively, rounds it to a grid, writes version, level, point count and coordinate
 * differences as bytes, appends a checksum and cuts the bytes into six-bit characters. Decoding
 * undoes these steps from the text inwards and stops at the first thing that does not fit, leaving
 * the reason in the caller's error string. Both directions rely on one byte layout, so a change to
 * one must be matched in the other.
 */
#include "play/SolutionCode.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Coordinates beyond this many reference pixels are no finger's.
constexpr float kMaxCoordinate = 100000.0f;

// The size is separate from the vector so that Decode can sum everything except the four checksum
// bytes at the end.
uint32_t Crc32(const std::vector<uint8_t>& bytes, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Seven bits go out per byte, lowest first, and a set high bit says that more follow: 300 becomes
// 0xAC 0x02.
void PutVarint(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Folds the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and short moves backwards
// stay as compact as short moves forwards.
uint64_t ZigZag(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

bool GetVarint(const std::vector<uint8_t>& in, size_t end, size_t& at, uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (at >= end) return false;
    const uint8_t b = in[at++];
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;  // longer than any number a code holds
}

float Distance(platform::Vector2 p, platform::Vector2 a, platform::Vector2 b) {
  const platform::Vector2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // When both ends coincide, as in a closed stroke, there is no length to divide by.
  if (len2 <= 0) return platform::Vector2::Distance(p, a);
  const float t =
      std::fmax(0.0f, std::fmin(1.0f, ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2));
  return platform::Vector2::Distance(p, a + ab * t);
}

// Ramer–Douglas–Peucker on points[first..last], marking the points kept.
void Simplify(const std::vector<platform::Vector2>& points, size_t first, size_t last,
              std::vector<bool>& keep) {
  if (last <= first + 1) return;
  float worst = 0;
  size_t at = first;
  for (size_t i = first + 1; i < last; ++i)
    if (const float d = Distance(points[i], points[first], points[last]); d > worst) {
      worst = d;
      at = i;
    }
  if (worst <= SolutionCode::kTolerance) return;
  // Splitting at the farthest point gives both halves an end that is kept, so they are measured
  // against lines that can appear in the result.
  keep[at] = true;
  Simplify(points, first, at, keep);
  Simplify(points, at, last, keep);
}

}  // namespace

std::string SolutionCode::Encode(int level, const std::vector<platform::Vector2>& points) {
  // The last stroke's code is kept: the result screen, the report of a run and a code made ahead
  // in an idle frame all ask for the same one. Points are compared bit for bit.
  struct Last {
    bool known = false;
    int level = 0;
    std::vector<platform::Vector2> points;
    std::string code;
  };
  thread_local Last last;
  // memcmp would also compare padding, so the vector must be exactly two floats.
  static_assert(sizeof(platform::Vector2) == 2 * sizeof(float));
  if (last.known && last.level == level && last.points.size() == points.size() &&
      (points.empty() ||
       std::memcmp(last.points.data(), points.data(), points.size() * sizeof(points[0])) == 0))
    return last.code;
  std::string code = EncodeStroke(level, points);
  last = {true, level, points, code};
  return code;
}

std::string SolutionCode::EncodeStroke(int level, const std::vector<platform::Vector2>& points) {
  std::vector<bool> keep(points.size(), false);
  if (!points.empty()) {
    keep.front() = keep.back() = true;
    Simplify(points, 0, points.size() - 1, keep);
  }
  std::vector<int64_t> grid;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!keep[i]) continue;
    // Clamped before rounding so that a huge value still fits the integer. A coordinate of 10.3
    // becomes step 21 and is read back as 10.5.
    const int64_t x =
        std::llround(std::fmax(-kMaxCoordinate, std::fmin(kMaxCoordinate, points[i].x)) / kUnit);
    const int64_t y =
        std::llround(std::fmax(-kMaxCoordinate, std::fmin(kMaxCoordinate, points[i].y)) / kUnit);
    // Two samples on the same grid point add nothing.
    if (grid.size() >= 2 && grid[grid.size() - 2] == x && grid.back() == y) continue;
    grid.push_back(x);
    grid.push_back(y);
  }
  // The grid holds two numbers per point; past the cap, the end of the stroke is cut.
  if (grid.size() / 2 > kMaxPoints) grid.resize(kMaxPoints * 2);
  std::vector<uint8_t> bytes;
  bytes.push_back(kVersion);
  PutVarint(bytes, static_cast<uint64_t>(level < 0 ? 0 : level));
  PutVarint(bytes, grid.size() / 2);
  // The first point is stored as its difference from (0, 0), each later one from the point before;
  // Decode sums from the same start.
  int64_t px = 0, py = 0;
  for (size_t i = 0; i < grid.size(); i += 2) {
    PutVarint(bytes, ZigZag(grid[i] - px));
    PutVarint(bytes, ZigZag(grid[i + 1] - py));
    px = grid[i];
    py = grid[i + 1];
  }
  const uint32_t crc = Crc32(bytes, bytes.size());
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(crc >> (8 * k)));
  std::string text;
  uint32_t acc = 0;
  int bits = 0;
  for (uint8_t b : bytes) {
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      text.push_back(kAlphabet[(acc >> bits) & 0x3F]);
    }
  }
  // Two or four bits can be left over; they move to the top of a last character whose low bits are
  // zero, which Decode checks. Seven bytes make 56 bits: nine characters and two bits more.
  if (bits > 0) text.push_back(kAlphabet[(acc << (6 - bits)) & 0x3F]);
  return text;
}

std::optional<SolutionCode> SolutionCode::Decode(std::string_view code, std::string& error) {
  auto fail = [&](const std::string& why) {
    error = why;
    return std::nullopt;
  };
  while (!code.empty() && std::isspace(static_cast<unsigned char>(code.front())))
    code.remove_prefix(1);
  while (!code.empty() && std::isspace(static_cast<unsigned char>(code.back())))
    code.remove_suffix(1);
  if (code.empty()) return fail("the code is empty");
  if (code.size() > kMaxLength) return fail("the code is too long");
  // Four characters carry three bytes, and two or three left over carry one or two; a single one
  // has six bits, too few for a byte.
  if (code.size() % 4 == 1) return fail("the code is cut short or has a character too many");
  std::vector<uint8_t> bytes;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : code) {
    int v = -1;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '-')
      v = 62;
    else if (c == '_')
      v = 63;
    if (v < 0) return fail("the code has a character that is not in any code");
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  // A code's last character carries no stray bits; one that does was altered.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return fail("the code's check does not match");
  // Version, level and count take at least one byte each and the checksum four; this also keeps
  // the subtraction below from wrapping.
  if (bytes.size() < 1 + 1 + 1 + 4) return fail("the code is cut short");
  const size_t end = bytes.size() - 4;
  uint32_t stored = 0;
  for (int k = 0; k < 4; ++k) stored |= static_cast<uint32_t>(bytes[end + k]) << (8 * k);
  if (Crc32(bytes, end) != stored)
    return fail("the code's check does not match (a character was changed?)");
  // Looked at only after the checksum, so a damaged first byte is reported as damage and not as
  // another version.
  if (bytes[0] != kVersion) return fail("the code is of another version of the game");
  size_t at = 1;
  uint64_t level = 0, count = 0;
  if (!GetVarint(bytes, end, at, level) || level > 100000) return fail("the code names no level");
  if (!GetVarint(bytes, end, at, count) || count < 2 || count > kMaxPoints)
    return fail("the code holds no stroke");
  SolutionCode out;
  out.level = static_cast<int>(level);
  int64_t x = 0, y = 0;
  const int64_t limit = static_cast<int64_t>(kMaxCoordinate / kUnit);
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t dx = 0, dy = 0;
    if (!GetVarint(bytes, end, at, dx) || !GetVarint(bytes, end, at, dy))
      return fail("the code's stroke is cut short");
    // The sums are range-checked after each point, so they cannot build up to an overflow.
    x += UnZigZag(dx);
    y += UnZigZag(dy);
    if (x < -limit || x > limit || y < -limit || y > limit)
      return fail("the code's stroke lies off any screen");
    out.points.emplace_back(static_cast<float>(x) * kUnit, static_cast<float>(y) * kUnit);
  }
  if (at != end) return fail("the code has bytes after its stroke");
  return out;
}
