// Feeds arbitrary bytes to the level-log loader as the "/lhdde" file: loading must never crash,
// and whatever it accepted must survive a save and a second load unchanged in number.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Debug.h"
#include "platform/storage/Storage.h"
#include "services/APIManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("inkblade-fuzz-level-log-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    platform::Storage::SetPersistentDataPath(dir);
    platform::Debug::SetLevel(platform::Debug::Level::Silent);
    return true;
  }();
  (void)ready;

  platform::Storage::WriteAllBytes(platform::Storage::persistentDataPath() / "lhdde", data, size);
  APIManager manager;
  manager.LoadEvent();
  const size_t loaded = manager.levelLogQueue.size();
  manager.SaveEvent();
  manager.LoadEvent();
  if (manager.levelLogQueue.size() != loaded) __builtin_trap();
  return 0;
}
