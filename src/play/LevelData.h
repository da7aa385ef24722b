#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "play/Level.h"

// The level table: the level records in play order. The array index is the level index used
// everywhere (the number shown to the player is index + 1). Loaded from the asset store by
// address through a registered loader, e.g. `AssetStore::Instance().Load<LevelData>(kAddress)`.
struct LevelData {
  // The address of the shipped level table.
  static constexpr std::string_view kAddress = "LevelData";

  std::vector<Level> levelData;

  // The record of `index`, or nullptr when the index is outside the table.
  const Level* Find(int index) const {
    if (index < 0 || index >= static_cast<int>(levelData.size())) return nullptr;
    return &levelData[static_cast<size_t>(index)];
  }

  // The shipped table (cached by the asset store). Throws platform::LoadError when it is
  // missing or malformed.
  static std::shared_ptr<const LevelData> Load(std::string_view address = kAddress);

  template <class V>
  void Reflect(V& v) {
    v.Field("levelData", levelData);
  }
};
