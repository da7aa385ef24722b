#pragma once

namespace QRN {

struct Vec2;

// The object form of the save file's stroke point (two 32-bit floats).
struct Vec2T {
  float X = 0.0f;
  float Y = 0.0f;

  bool operator==(const Vec2T&) const = default;
};

}  // namespace QRN

namespace flatbuffers {

// Conversions between the stored struct and its object form, used by the generated code.
QRN::Vec2 Pack(const QRN::Vec2T& obj);
QRN::Vec2T UnPack(const QRN::Vec2& obj);

}  // namespace flatbuffers
