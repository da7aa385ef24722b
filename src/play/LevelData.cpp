#include "play/LevelData.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/ComponentReflection.h"

namespace {

// Reads a table document {"levelData": [...]}; unknown keys are errors so that a misspelt field
// in a level record is reported instead of silently taking its default.
std::shared_ptr<LevelData> ReadLevelData(const nlohmann::json& json, const std::string& file) {
  platform::FieldLoadContext ctx(file, nullptr);
  auto table = std::make_shared<LevelData>();
  platform::reflection::ReadValue(json, *table, ctx);
  return table;
}

[[maybe_unused]] const bool registered =
    platform::AssetStore::RegisterLoader<LevelData>(ReadLevelData);

}  // namespace

std::shared_ptr<const LevelData> LevelData::Load(std::string_view address) {
  return platform::AssetStore::Instance().Load<LevelData>(address);
}
