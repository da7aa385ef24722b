#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/core/StaticReset.h"

namespace platform {

namespace {

std::filesystem::path& DataPath() {
  static std::filesystem::path path;
  return path;
}

std::atomic<bool> failNextRename{false};
std::atomic<bool> durable{true};

// Flushes a file or folder to the disk, unless the data folder is scratch.
void Flush(int fd) {
  if (durable) ::fsync(fd);
}

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

Storage::WriteHook& Hook() {
  static Storage::WriteHook hook;
  return hook;
}

void WriteNow(const std::filesystem::path& path, const void* data, size_t size);
void AppendNow(const std::filesystem::path& path, const void* data, size_t size);

// The writer thread and its queue. The write being done stays at the queue's front until it is
// finished, so the queue names every file with a write still to come.
struct Writer {
  struct Job {
    std::filesystem::path path;
    std::vector<uint8_t> bytes;
    std::function<void(const std::string&)> onError;
    std::function<std::vector<uint8_t>()> make;  // makes `bytes` first when set
    bool append = false;                         // added to the file's end, not replacing it
  };

  std::mutex mutex;
  std::condition_variable wake;  // a job was queued, or the thread should stop
  std::condition_variable done;  // a job was finished
  std::deque<Job> queue;
  std::vector<std::pair<std::function<void(const std::string&)>, std::string>> failures;
  std::thread thread;
  bool stop = false;

  // The program's end waits for the writes still queued.
  ~Writer() { Stop(); }

  void Queue(Job job) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(job));
    StartLocked();
    wake.notify_one();
  }

  void Start() {
    std::lock_guard lock(mutex);
    StartLocked();
  }

  void StartLocked() {
    if (thread.joinable()) return;
    thread = std::thread([this] { Run(); });
    // At once as well as in the thread, so the new thread does not take the core first.
    sched_param idle{};
    ::pthread_setschedparam(thread.native_handle(), SCHED_IDLE, &idle);
  }

  void Run() {
    // The idle class: on a busy core the frame runs first and the writes fill its idle time,
    // rather than a woken writer taking the core in the middle of a frame.
    sched_param idle{};
    ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &idle);
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stop || !queue.empty(); });
      if (queue.empty()) return;
      Job& job = queue.front();  // deque: stays put while others are queued behind it
      lock.unlock();
      std::string error;
      try {
        if (job.make) job.bytes = job.make();
        if (job.append)
          AppendNow(job.path, job.bytes.data(), job.bytes.size());
        else
          WriteNow(job.path, job.bytes.data(), job.bytes.size());
      } catch (const std::exception& e) {
        error = e.what();
      }
      lock.lock();
      if (!error.empty() && job.onError) {
        failures.emplace_back(std::move(job.onError), std::move(error));
        // Before the job leaves the queue: whoever saw it finish finds the failure posted.
        MainThread::Post([] { Storage::DeliverWriteFailures(); });
      }
      queue.pop_front();
      done.notify_all();
    }
  }

  bool OnWriterThread() const { return std::this_thread::get_id() == thread.get_id(); }

  void WaitIdle() {
    std::unique_lock lock(mutex);
    if (OnWriterThread()) return;
    done.wait(lock, [&] { return queue.empty(); });
  }

  void WaitFor(const std::filesystem::path& path) {
    std::unique_lock lock(mutex);
    if (OnWriterThread()) return;
    done.wait(lock, [&] {
      return std::none_of(queue.begin(), queue.end(), [&](const Job& j) { return j.path == path; });
    });
  }

  // Finishes the queue and ends the thread; the next queued write starts another.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      if (!thread.joinable()) return;
      stop = true;
      wake.notify_one();
    }
    thread.join();
    std::lock_guard lock(mutex);
    thread = std::thread();
    stop = false;
  }
};

Writer& TheWriter() {
  // Made after what its writes use, so at the program's end it is destroyed (and waits) first.
  HookMutex();
  Hook();
  static Writer writer;
  return writer;
}

void ResetStorage() {
  // Nothing written for the last world is left running or told to the next one.
  TheWriter().Stop();
  {
    std::lock_guard lock(TheWriter().mutex);
    TheWriter().failures.clear();
  }
  DataPath().clear();
  failNextRename = false;
  durable = true;
  std::lock_guard lock(HookMutex());
  Hook() = nullptr;
}
PLATFORM_STATIC_RESET(ResetStorage);

std::string ErrnoText(int error) { return std::strerror(error); }

// 0, or the errno a test wants this step to fail with.
int InjectedFault(WriteStep step, const std::filesystem::path& target) {
  Storage::WriteHook hook;
  {
    std::lock_guard lock(HookMutex());
    hook = Hook();
  }
  return hook ? hook(step, target) : 0;
}

void WriteFully(int fd, const char* p, size_t size, const std::string& what) {
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IOError("writing " + what + ": " + ErrnoText(errno));
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
}

// A name no other writer uses: the process id (so a later start can tell a dead writer's file)
// and a random part (so the name cannot be guessed and planted in advance).
std::filesystem::path TempName(const std::filesystem::path& folder,
                               const std::filesystem::path& path) {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t seed = std::random_device{}();
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, "%d-%016llx", static_cast<int>(::getpid()),
                static_cast<unsigned long long>(seed ^ (counter++ * 0x9E3779B97F4A7C15ull)));
  return folder / ("." + path.filename().string() + ".tmp" + suffix);
}

std::string Stamp(const DateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(),
                t.Hour(), t.Minute(), t.Second());
  return buffer;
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

ReadResult Storage::Read(const std::filesystem::path& path) {
  // A write of this file still queued is what the reader expects to find.
  TheWriter().WaitFor(path);
  ReadResult result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    result.status = error == ENOENT ? ReadResult::Status::Absent : ReadResult::Status::Unreadable;
    result.reason = ErrnoText(error);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = ReadResult::Status::Unreadable;
    result.reason = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    ::close(fd);
    return result;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadResult::Status::Unreadable;
      result.reason = ErrnoText(errno);
      ::close(fd);
      return result;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  result.status = ReadResult::Status::Ok;
  result.bytes = std::move(bytes);
  return result;
}

std::optional<std::vector<uint8_t>> Storage::ReadAllBytes(const std::filesystem::path& path) {
  auto result = Read(path);
  if (!result.ok()) return std::nullopt;
  return std::move(result.bytes);
}

std::optional<std::string> Storage::ReadAllText(const std::filesystem::path& path) {
  auto bytes = ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

namespace {

void AppendNow(const std::filesystem::path& path, const void* data, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) throw IOError("opening " + path.string() + ": " + ErrnoText(errno));
  try {
    WriteFully(fd, static_cast<const char*>(data), size, path.string());
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw IOError("closing " + path.string() + ": " + ErrnoText(errno));
}

void WriteNow(const std::filesystem::path& path, const void* data, size_t size) {
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  const auto temp = TempName(folder, path);
  // O_EXCL | O_NOFOLLOW: a file or link planted at the name is never written through.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw IOError("cannot create " + temp.string() + ": " + ErrnoText(errno));
  auto fail = [&](const std::string& what, int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw IOError(what + " " + temp.string() + ": " + ErrnoText(error));
  };
  if (int e = InjectedFault(WriteStep::Created, path)) fail("creating", e);
  const auto* p = static_cast<const char*>(data);
  const size_t half = size / 2;
  try {
    WriteFully(fd, p, half, temp.string());
    if (int e = InjectedFault(WriteStep::ShortWrite, path)) fail("writing", e);
    WriteFully(fd, p + half, size - half, temp.string());
  } catch (const IOError&) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (durable && ::fsync(fd) != 0) fail("flushing", errno);
  if (int e = InjectedFault(WriteStep::Flushed, path)) fail("flushing", e);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    throw IOError("closing " + temp.string() + ": " + ErrnoText(error));
  }
  if (failNextRename.exchange(false)) {
    ::unlink(temp.c_str());
    throw IOError("renaming " + temp.string() + " to " + path.string() + ": simulated failure");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = ErrnoText(errno);
    ::unlink(temp.c_str());
    throw IOError("renaming " + temp.string() + " to " + path.string() + ": " + why);
  }
  // From here on the new file is in place; a fault can only end the process.
  InjectedFault(WriteStep::Renamed, path);
  // Flush the folder so the rename itself survives a power cut.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    Flush(dir);
    ::close(dir);
  }
  InjectedFault(WriteStep::FolderFlushed, path);
}

}  // namespace

void Storage::WriteAllBytes(const std::filesystem::path& path, const void* data, size_t size) {
  // After the queued writes, so files change in the order they were asked for.
  TheWriter().WaitIdle();
  WriteNow(path, data, size);
}

void Storage::WriteAllBytesLater(const std::filesystem::path& path, std::vector<uint8_t> bytes,
                                 std::function<void(const std::string& why)> onError) {
  TheWriter().Queue({path, std::move(bytes), std::move(onError)});
}

void Storage::WriteLater(const std::filesystem::path& path,
                         std::function<std::vector<uint8_t>()> make,
                         std::function<void(const std::string& why)> onError) {
  TheWriter().Queue({path, {}, std::move(onError), std::move(make)});
}

void Storage::AppendLater(const std::filesystem::path& path,
                          std::function<std::vector<uint8_t>()> make,
                          std::function<void(const std::string& why)> onError) {
  Writer::Job job{path, {}, std::move(onError), std::move(make)};
  job.append = true;
  TheWriter().Queue(std::move(job));
}

void Storage::StartWriter() { TheWriter().Start(); }

void Storage::WaitForWrites() {
  TheWriter().WaitIdle();
  DeliverWriteFailures();
}

size_t Storage::PendingWrites() {
  std::lock_guard lock(TheWriter().mutex);
  return TheWriter().queue.size();
}

void Storage::DeliverWriteFailures() {
  decltype(Writer::failures) failures;
  {
    std::lock_guard lock(TheWriter().mutex);
    failures.swap(TheWriter().failures);
  }
  for (auto& [onError, why] : failures) onError(why);
}

bool Storage::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool Storage::Delete(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

std::optional<std::filesystem::path> Storage::MoveAside(const std::filesystem::path& path,
                                                        std::string* why) {
  const std::string base = path.string() + ".bad-" + Stamp(Clock::Current().Now());
  for (int n = 1; n < 1000; ++n) {
    const std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
    // link + unlink: the move never replaces an earlier copy with the same name.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      const auto folder = path.has_parent_path() ? path.parent_path() : ".";
      const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        Flush(dir);
        ::close(dir);
      }
      return target;
    }
    if (errno == EEXIST) continue;
    // No hard links here (some file systems): a rename after checking the name is free.
    if (errno == EPERM || errno == EXDEV || errno == ENOTSUP) {
      std::error_code ec;
      if (std::filesystem::exists(target, ec)) continue;
      if (::rename(path.c_str(), target.c_str()) == 0) return target;
    }
    if (why) *why = ErrnoText(errno);
    return std::nullopt;
  }
  if (why) *why = "too many earlier copies";
  return std::nullopt;
}

std::vector<std::filesystem::path> Storage::AsideCopies(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> copies;
  const auto folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string prefix = path.filename().string() + ".bad-";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0) copies.push_back(it->path());
  }
  // Newest first: by the stamp, then by the "-N" of copies made in the same second.
  auto key = [&](const std::filesystem::path& p) {
    const std::string rest = p.filename().string().substr(prefix.size());
    const std::string stamp = rest.substr(0, 15);
    const long n = rest.size() > 16 ? std::strtol(rest.c_str() + 16, nullptr, 10) : 1;
    return std::make_pair(stamp, n);
  };
  std::sort(copies.begin(), copies.end(),
            [&](const auto& a, const auto& b) { return key(a) > key(b); });
  return copies;
}

int Storage::RemoveStaleTempFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto tmp = name.rfind(".tmp");
    if (name.empty() || name[0] != '.' || tmp == std::string::npos || tmp == 0) continue;
    const char* digits = name.c_str() + tmp + 4;
    char* digitsEnd = nullptr;
    const long pid = std::strtol(digits, &digitsEnd, 10);
    if (digitsEnd == digits || *digitsEnd != '-' || pid <= 0) continue;
    // A running writer (this process included) may still rename its file.
    if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

void Storage::FailNextRenameForTest() { failNextRename = true; }

void Storage::SetWriteHookForTest(WriteHook hook) {
  std::lock_guard lock(HookMutex());
  Hook() = std::move(hook);
}

void Storage::SetDurable(bool flushToDisk) { durable = flushToDisk; }

void Storage::Reset() { ResetStorage(); }

}  // namespace platform
