#include "app/App.h"

#include <cstdlib>
#include <iostream>

#include "flow/StateDump.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Settings.h"
#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"

namespace app {

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr const char* kStartScene = "Start";

bool IsContentDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p / "catalogue.json", ec);
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path App::FindContentDir(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("INKBLADE_CONTENT"); env && *env) return env;
  const auto exeDir = ExecutableDir();
  for (auto candidate : {exeDir / "content", exeDir.parent_path() / "content",
                         std::filesystem::path(INKBLADE_SOURCE_DIR) / "content"})
    if (IsContentDir(candidate)) return candidate;
  return std::filesystem::path(INKBLADE_SOURCE_DIR) / "content";
}

void App::Prepare(const Options& options) {
  const auto content = FindContentDir(options.contentDir);
  if (!IsContentDir(content))
    throw std::runtime_error("no content at " + content.string() + " (catalogue.json missing)");
  const std::filesystem::path settings = options.settingsFile.empty()
                                             ? content / "settings.json"
                                             : std::filesystem::path(options.settingsFile);
  platform::Settings::LoadFile(settings);
  if (!options.dataDir.empty()) platform::Storage::SetPersistentDataPath(options.dataDir);
  auto& store = platform::AssetStore::Instance();
  store.SetContentRoot(content);
  if (store.Exists("physics")) {
    auto physics = store.LoadJson("physics");
    if (auto it = physics->find("layers"); it != physics->end()) platform::Layers::Load(*it);
  }
}

int App::Run(const Options& options) {
  if (options.help) {
    std::cout << Options::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << "inkblade " << INKBLADE_VERSION << "\n";
    return 0;
  }
  try {
    Prepare(options);
  } catch (const std::exception& e) {
    std::cerr << "inkblade: " << e.what() << "\n";
    return 1;
  }
  if (!options.headless)
    platform::Debug::LogWarning("no window backend in this build; running headless");

  platform::Engine engine;
  try {
    platform::SceneManager::LoadSceneNow(options.scene.empty() ? kStartScene : options.scene);
  } catch (const std::exception& e) {
    std::cerr << "inkblade: " << e.what() << "\n";
    return 1;
  }
  // The start scene initialises the profile itself; this covers scenes started with --scene.
  try {
    PlayerData::Instance().Init();
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("profile: ") + e.what());
  }
  const long long frames = options.frames.value_or(-1);
  for (long long i = 0; frames < 0 || i < frames; ++i) {
    engine.RunFrame(kHeadlessFrameSeconds);
    if (engine.quitRequested()) break;
  }
  if (options.dumpState) std::cout << StateDump::Json().dump() << std::endl;
  return 0;
}

}  // namespace app
