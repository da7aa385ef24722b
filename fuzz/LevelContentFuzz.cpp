// Feeds arbitrary bytes as the level table and as a level prefab: bad data must end in a
// LoadError naming the file, never a crash or an abort inside the physics.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzContent.h"
#include "platform/core/Engine.h"
#include "play/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::Engine* engine = new platform::Engine();
  fuzz::Write("table.json", data, size);
  fuzz::Write("level.json", data, size);
  fuzz::WriteText("physics.json", R"({"layers": ["Default"]})");
  fuzz::UseContent({{"LevelData", "table.json"}, {"Level", "level.json"}});
  try {
    const auto table = LevelData::Load();
    for (const auto& level : table->levelData) (void)level.HintAddress();
  } catch (const std::exception&) {
  }
  try {
    if (platform::AssetStore::Instance().Instantiate("Level")) engine->RunFrame(1.0 / 60);
  } catch (const std::exception&) {
  }
  engine->scene().Clear();
  return 0;
}
