/*
 * Builds a game world on its own temporary data folder and tears it down again. The constructor
 * clears process-wide state, prepares the app headless on that folder and installs the fake clock
 * before it creates the engine and loads the scene. Running for a count or a time comes down to
 * repeated RunFrame calls, and the destructor goes back in reverse order.
 */
#include "support/Harness.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "app/App.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/core/StaticReset.h"
#include "platform/storage/Storage.h"

namespace testing_support {

void Harness::ResetProcessState() { platform::StaticReset::ResetAll(); }

Harness::Harness(Config config) {
  ResetProcessState();
  std::string templ = (std::filesystem::temp_directory_path() / "inkblade-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary data directory");
  dataDir_ = templ;

  app::Options options;
  options.headless = true;
  options.contentDir = config.content.string();
  options.dataDir = dataDir_.string();
  app::App::Prepare(options);
  // The folder is removed with the harness: nothing in it needs to survive a power cut. No
  // level log leaves the test unless it gives a server.
  platform::Storage::SetDurable(false);
  platform::Settings::Set("telemetry_base_url", "");

  auto clock = std::make_unique<platform::FakeClock>(config.now);
  // Taken before the move below gives the clock away; clock() relies on this pointer afterwards.
  clock_ = clock.get();
  platform::Clock::SetCurrent(std::move(clock));

  engine_ = std::make_unique<platform::Engine>();
  if (!config.scene.empty()) platform::SceneManager::LoadSceneNow(config.scene);
}

Harness::~Harness() {
  engine_.reset();
  ResetProcessState();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void Harness::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

bool Harness::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    RunFrame();
  }
  // Checks once more, so a condition met by the last permitted frame still counts.
  return done();
}

bool Harness::Tap(std::string_view path) {
  inputError_.clear();
  return input_.Tap(scene(), path, inputError_);
}

void Harness::RunSeconds(double seconds) {
  // Rounds up to whole frames; subtracting 1e-9 absorbs division error, so 0.5 s at 1/60 gives 30,
  // not 31.
  const int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9));
  RunFrames(frames);
}

}  // namespace testing_support
