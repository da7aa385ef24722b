#include "platform/core/JsonText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The byte offset at which nesting first goes deeper than `limit`, or npos. Strings are skipped
// a quote at a time (a quote after an odd run of backslashes is part of the string), so the
// scan costs little beside the parse it guards.
size_t TooDeepAt(std::string_view text, int limit) {
  int depth = 0;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin; p < end; ++p) {
    switch (*p) {
      case '"':
        for (;;) {
          p = static_cast<const char*>(std::memchr(p + 1, '"', static_cast<size_t>(end - p - 1)));
          if (!p) return std::string_view::npos;  // an open string: the parse says so
          const char* q = p;
          while (*(q - 1) == '\\') --q;
          if ((p - q) % 2 == 0) break;
        }
        break;
      case '[':
      case '{':
        if (++depth > limit) return static_cast<size_t>(p - begin);
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& what,
                                        std::string& error) {
  if (const size_t at = TooDeepAt(text, kMaxJsonDepth); at != std::string_view::npos) {
    error = what + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " +
            std::to_string(at) + ")";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // The library's message ends with the text it last read; that part is left out.
    std::string reason = e.what();
    if (const auto cut = reason.find("; last read:"); cut != std::string::npos) reason.erase(cut);
    error = what + ": bad JSON: " + reason;
    return std::nullopt;
  }
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = file.string() + ": cannot be read (not a regular file)";
    return std::nullopt;
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
      ::close(fd);
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  const auto text = ReadTextFile(file, error);
  if (!text) return std::nullopt;
  return ParseJson(*text, file.string(), error);
}

}  // namespace platform
