#include "app/App.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "flow/StateDump.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/SortingLayers.h"
#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"

namespace app {

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr const char* kStartScene = "Start";
constexpr double kWindowFrameSeconds = 1.0 / 60.0;
// Real frame times above this (a stall, a debugger) are clipped so game time does not jump.
constexpr double kMaxFrameSeconds = 0.1;

// Writes the picture atomically; a failure is a log line, not a failed run.
void WriteScreenshot(const std::string& file, const platform::Texture2D& image) {
  const auto png = image.EncodeToPNG(true);
  if (png.empty()) {
    platform::Debug::LogError("screenshot: the frame could not be encoded");
    return;
  }
  try {
    platform::Storage::WriteAllBytes(file, png);
    platform::Debug::Log("screenshot written to " + file);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("screenshot: ") + e.what());
  }
}

// Runs frames until the frame count is reached or the game quits.
int RunLoop(platform::Engine& engine, const app::Options& options, platform::SdlWindow* window) {
  const long long frames = options.frames.value_or(-1);
  double last = platform::SdlWindow::Now();
  for (long long i = 0; frames < 0 || i < frames; ++i) {
    if (!window) {
      engine.RunFrame(kHeadlessFrameSeconds);
    } else {
      window->PumpEvents();
      const double now = platform::SdlWindow::Now();
      const double dt = std::min(kMaxFrameSeconds, now - last);
      last = now;
      engine.RunFrame(i == 0 ? kWindowFrameSeconds : dt);
      window->Present();
      if (!window->vsync()) {
        // Without vsync the loop paces itself to about 60 frames a second.
        const double spent = platform::SdlWindow::Now() - now;
        if (spent < kWindowFrameSeconds) platform::SdlWindow::Sleep(kWindowFrameSeconds - spent);
      }
    }
    if (engine.quitRequested()) break;
  }
  return 0;
}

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
  if (store.Exists("sorting_layers"))
    platform::SortingLayers::Load(*store.LoadJson("sorting_layers"));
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
  std::unique_ptr<platform::SdlWindow> window;
  if (!options.headless) {
    std::string error;
    window = platform::SdlWindow::Open(platform::Screen::kReferenceWidth,
                                       platform::Screen::kReferenceHeight, "Inkblade", error);
    if (!window) platform::Debug::LogWarning("no window (" + error + "); running headless");
  }
  platform::Screen::SetSize(platform::Screen::kReferenceWidth, platform::Screen::kReferenceHeight);
  if (window) {
    std::string error;
    if (auto audio = platform::SdlAudioBackend::Open(error))
      platform::Audio::SetBackend(std::move(audio));
    else
      platform::Debug::LogWarning("no sound device (" + error + "); playing silently");
  }

  int status = 0;
  {
    platform::Engine engine;
    if (window) engine.GetSystem<platform::RenderSystem>()->SetFrameBackend(&window->backend());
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
    status = RunLoop(engine, options, window.get());
    if (options.dumpState) std::cout << StateDump::Json().dump() << std::endl;
    if (!options.screenshot.empty()) {
      auto* render = engine.GetSystem<platform::RenderSystem>();
      WriteScreenshot(
          options.screenshot,
          window ? window->ReadFrame()
                 : render->CaptureScreen(platform::Screen::width(), platform::Screen::height()));
    }
    if (options.dumpState) std::cout << StateDump::Json().dump() << std::endl;
    if (window) engine.GetSystem<platform::RenderSystem>()->SetFrameBackend(nullptr);
  }
  // Sounds stop before the device closes; the window goes last.
  platform::Audio::Reset();
  window.reset();
  return status;
}

}  // namespace app
