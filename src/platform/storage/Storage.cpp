#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/StaticReset.h"

namespace platform {

namespace {

std::filesystem::path& DataPath() {
  static std::filesystem::path path;
  return path;
}

std::atomic<bool> failNextRename{false};

void ResetStorage() {
  DataPath().clear();
  failNextRename = false;
}
PLATFORM_STATIC_RESET(ResetStorage);

std::string ErrnoText() { return std::strerror(errno); }

void WriteFully(int fd, const void* data, size_t size, const std::string& what) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IOError("writing " + what + ": " + ErrnoText());
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
}

}  // namespace

std::filesystem::path Storage::DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "inkblade";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "inkblade";
  return std::filesystem::current_path() / "inkblade-data";
}

const std::filesystem::path& Storage::persistentDataPath() {
  auto& path = DataPath();
  if (path.empty()) path = DefaultDataPath();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return path;
}

void Storage::SetPersistentDataPath(const std::filesystem::path& path) { DataPath() = path; }

std::optional<std::vector<uint8_t>> Storage::ReadAllBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> Storage::ReadAllText(const std::filesystem::path& path) {
  auto bytes = ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void Storage::WriteAllBytes(const std::filesystem::path& path, const void* data, size_t size) {
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  static std::atomic<uint64_t> counter{0};
  const auto temp = folder / ("." + path.filename().string() + ".tmp" +
                              std::to_string(::getpid()) + "-" + std::to_string(counter++));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw IOError("cannot create " + temp.string() + ": " + ErrnoText());
  try {
    WriteFully(fd, data, size, temp.string());
    if (::fsync(fd) != 0) throw IOError("flushing " + temp.string() + ": " + ErrnoText());
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw IOError("closing " + temp.string() + ": " + ErrnoText());
  }
  if (failNextRename.exchange(false)) {
    ::unlink(temp.c_str());
    throw IOError("renaming " + temp.string() + " to " + path.string() + ": simulated failure");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temp.c_str());
    throw IOError("renaming " + temp.string() + " to " + path.string() + ": " + why);
  }
  // Flush the folder so the rename itself survives a power cut.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

bool Storage::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool Storage::Delete(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

void Storage::FailNextRenameForTest() { failNextRename = true; }

void Storage::Reset() { ResetStorage(); }

}  // namespace platform
