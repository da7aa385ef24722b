#pragma once

// A scratch content folder for the fuzz targets (in memory when the machine has /dev/shm): each
// input becomes one file that a small catalogue names, so the bytes go through the same reads
// as the game's own content.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Settings.h"

namespace fuzz {

inline const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    auto dir = base / ("inkblade-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    platform::Debug::SetLevel(platform::Debug::Level::Silent);
    return dir;
  }();
  return root;
}

inline std::filesystem::path Write(const std::string& name, const uint8_t* data, size_t size) {
  const auto file = Root() / name;
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

inline void WriteText(const std::string& name, const std::string& text) {
  std::ofstream(Root() / name, std::ios::binary) << text;
}

// Makes the scratch folder the content, with a catalogue giving `addresses` (address → file).
inline void UseContent(const std::map<std::string, std::string>& addresses) {
  std::string catalogue = "{\"addresses\": {";
  bool first = true;
  for (const auto& [address, file] : addresses) {
    catalogue += (first ? "\"" : ", \"") + address + "\": \"" + file + "\"";
    first = false;
  }
  catalogue += "}}";
  WriteText("catalogue.json", catalogue);
  try {
    platform::AssetStore::Instance().SetContentRoot(Root());
  } catch (const std::exception&) {
  }
}

}  // namespace fuzz
