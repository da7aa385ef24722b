/*
 * Writes log lines that reach the current level to stderr and, when open, to a file, then passes
 * every line to the listener whatever its level. One mutex guards the level, file and listener, so
 * any thread may log or change them.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace platform {

namespace {

struct LogState {
  std::mutex mutex;
  Debug::Level level = Debug::Level::Info;
  std::ofstream file;
  std::function<void(Debug::Level, std::string_view)> listener;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(Debug::Level level) {
  switch (level) {
    case Debug::Level::Verbose:
      return "verbose";
    case Debug::Level::Info:
      return "info";
    case Debug::Level::Warning:
      return "warning";
    case Debug::Level::Error:
      return "error";
    default:
      return "";
  }
}

}  // namespace

void Debug::Write(Level level, std::string_view message) {
  LogState& s = State();
  // Copied under the lock and called after it is released, because a listener that logs or
  // replaces itself would otherwise lock the same mutex twice.
  std::function<void(Level, std::string_view)> listener;
  {
    std::lock_guard lock(s.mutex);
    // The second test matters only for a message written at Silent itself, which would pass the
    // first.
    if (level >= s.level && s.level != Level::Silent) {
      std::cerr << "[" << LevelName(level) << "] " << message << '\n';
      // endl flushes each line, so the file is current even if the program dies right after.
      if (s.file.is_open()) s.file << "[" << LevelName(level) << "] " << message << std::endl;
    }
    listener = s.listener;
  }
  if (listener) listener(level, message);
}

void Debug::SetLevel(Level level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

Debug::Level Debug::level() {
  std::lock_guard lock(State().mutex);
  return State().level;
}

void Debug::SetFile(const std::string& path) {
  std::lock_guard lock(State().mutex);
  State().file.close();
  if (!path.empty()) State().file.open(path, std::ios::app);
}

void Debug::SetListener(std::function<void(Level, std::string_view)> listener) {
  std::lock_guard lock(State().mutex);
  State().listener = std::move(listener);
}

// The level stays as it was set.
void Debug::Reset() {
  std::lock_guard lock(State().mutex);
  State().listener = nullptr;
  State().file.close();
}

}  // namespace platform
