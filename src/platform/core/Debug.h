#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The levelled debug log: lines go to stderr (and to a file when one is set). Tests can watch
// the lines through a listener.
class Debug {
 public:
  enum class Level { Verbose = 0, Info = 1, Warning = 2, Error = 3, Silent = 4 };

  static void Log(std::string_view message) { Write(Level::Info, message); }
  static void LogWarning(std::string_view message) { Write(Level::Warning, message); }
  static void LogError(std::string_view message) { Write(Level::Error, message); }
  static void LogVerbose(std::string_view message) { Write(Level::Verbose, message); }
  static void Write(Level level, std::string_view message);

  // Lines below this level are dropped; Info by default.
  static void SetLevel(Level level);
  static Level level();
  // Appends every line to this file too ("" stops it).
  static void SetFile(const std::string& path);
  // Called for every line written, whatever the level; nullptr removes it.
  static void SetListener(std::function<void(Level, std::string_view)> listener);

  static void Reset();
};

}  // namespace platform
