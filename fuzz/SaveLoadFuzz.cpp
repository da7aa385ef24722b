// Feeds arbitrary bytes to the save file's read path: unscramble with the key, verify the
// buffer, copy it into the profile. Whatever the bytes, reading must neither crash nor read
// outside the buffer.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/core/Debug.h"
#include "platform/core/Settings.h"
#include "platform/storage/Storage.h"
#include "profile/PlayerData.h"

namespace {

bool Prepare() {
  // The shipped key, so saved files serve as seeds.
  platform::Settings::LoadFile(std::filesystem::path(INKBLADE_SOURCE_DIR) / "content" /
                               "settings.json");
  platform::Storage::SetPersistentDataPath(std::filesystem::temp_directory_path() /
                                           "inkblade-fuzz");
  platform::Debug::SetLevel(platform::Debug::Level::Silent);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Prepare();
  (void)ready;
  PlayerData& profile = PlayerData::Instance();
  if (profile.ReadSaveBytes(std::span(data, size)) != PlayerData::ReadResult::Unreadable) {
    // Touch what was read: every string, list and position.
    const auto text = profile.ToString();
    if (!profile.inventory.empty()) (void)profile.inventory.at(profile.SelectedSkin);
    (void)text;
  }
  return 0;
}
