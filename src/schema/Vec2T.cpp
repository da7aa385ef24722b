/*
 * Copies a stroke point's two floats unchanged between the flatbuffers struct and Vec2T.
 */
#include "schema/Vec2T.h"

#include "schema/PlayerData_generated.h"

namespace flatbuffers {

QRN::Vec2 Pack(const QRN::Vec2T& obj) { return QRN::Vec2(obj.X, obj.Y); }

QRN::Vec2T UnPack(const QRN::Vec2& obj) { return QRN::Vec2T{obj.X(), obj.Y()}; }

}  // namespace flatbuffers
