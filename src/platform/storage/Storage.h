#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writing a file failed; the old file, if any, is untouched.
class IOError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The per-installation persistent data directory with whole-file reads and atomic whole-file
// writes (temporary file in the same folder, flushed, renamed over the old one, folder flushed),
// so a crash at any moment leaves the old file or the new one, never a torn one.
class Storage {
 public:
  // The data directory: set by --data-dir, else $XDG_DATA_HOME/inkblade, else
  // ~/.local/share/inkblade. Created on first use.
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& path);
  // The default location from the environment.
  static std::filesystem::path DefaultDataPath();

  // The whole file, or nothing if it does not exist or cannot be read.
  static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path);
  static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
  // Replaces the file atomically. Throws IOError; the old file stays as it was then.
  static void WriteAllBytes(const std::filesystem::path& path, const void* data, size_t size);
  static void WriteAllBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    WriteAllBytes(path, bytes.data(), bytes.size());
  }
  static void WriteAllText(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytes(path, text.data(), text.size());
  }
  static bool Exists(const std::filesystem::path& path);
  static bool Delete(const std::filesystem::path& path);

  // Tests: makes the next rename fail as if the disk refused it.
  static void FailNextRenameForTest();
  static void Reset();
};

}  // namespace platform
