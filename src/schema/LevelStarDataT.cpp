/*
 * Converts a level's star entry between its flatbuffers struct and its object form; values go by
 * position, so the flags must stay in total, clear, start order.
 */
#include "schema/LevelStarDataT.h"

#include "schema/PlayerData_generated.h"

namespace flatbuffers {

QRN::LevelStarData Pack(const QRN::LevelStarDataT& obj) {
  return QRN::LevelStarData(obj.Level, obj.Stars, obj.IsTotalFirst, obj.IsClearFirst,
                            obj.IsStartFirst);
}

QRN::LevelStarDataT UnPack(const QRN::LevelStarData& obj) {
  return QRN::LevelStarDataT{obj.Level(), obj.Stars(), obj.IsTotalFirst(), obj.IsClearFirst(),
                             obj.IsStartFirst()};
}

}  // namespace flatbuffers
