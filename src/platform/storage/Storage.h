#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

// What reading a whole file found. "Absent" is only a file that does not exist; anything else
// that stops the read (permissions, a folder in its place, an I/O error) is "Unreadable" with the
// reason, so a caller never mistakes a file it cannot open for a missing one.
struct ReadResult {
  enum class Status { Ok, Absent, Unreadable };
  Status status = Status::Absent;
  std::vector<uint8_t> bytes;
  // Why the read failed, for a log line; empty when Ok.
  std::string reason;

  bool ok() const { return status == Status::Ok; }
  bool absent() const { return status == Status::Absent; }
  bool unreadable() const { return status == Status::Unreadable; }
};

// The moments of an atomic write, in order, at which a test may inject a fault.
enum class WriteStep {
  Created,       // the temporary file exists, empty
  ShortWrite,    // half of the data is in the temporary file
  Flushed,       // all data written and flushed
  Renamed,       // the temporary file has replaced the target
  FolderFlushed  // the folder has been flushed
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
  // A scratch data folder, deleted when the run ends, keeps the atomic replace but is not
  // flushed to the disk (each flush can take tens of milliseconds on a busy disk). On by default.
  static void SetDurable(bool flushToDisk);

  // The whole file, or why not. Never throws.
  static ReadResult Read(const std::filesystem::path& path);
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
  // Queues the same atomic write for the writer thread, so the disk stays off the frame. Writes
  // run one at a time in the order they were queued, each keeping every promise of
  // WriteAllBytes. A failure calls `onError` with the reason on the main thread: at the start of
  // the next frame, or in WaitForWrites. Reads of `path` and immediate writes wait for it.
  static void WriteAllBytesLater(const std::filesystem::path& path, std::vector<uint8_t> bytes,
                                 std::function<void(const std::string& why)> onError = {});
  // The same, with the bytes made on the writer thread by `make` just before they are written (a
  // document built off the frame). `make` must only read what it holds; an exception from it
  // is a failed write.
  static void WriteLater(const std::filesystem::path& path,
                         std::function<std::vector<uint8_t>()> make,
                         std::function<void(const std::string& why)> onError = {});
  // Queues an append of the bytes `make` gives (made on the writer thread) to the end of `path`,
  // which is created when missing, in order with the other queued writes. An append is not atomic:
  // it suits a log that gains lines. A failure calls `onError` as for the writes.
  static void AppendLater(const std::filesystem::path& path,
                          std::function<std::vector<uint8_t>()> make,
                          std::function<void(const std::string& why)> onError = {});
  // Starts the writer thread if it is not running, so that an idle moment pays for starting it
  // rather than the frame of the first queued write.
  static void StartWriter();
  // Blocks until every queued write is done, then runs the callbacks of those that failed.
  static void WaitForWrites();
  // Queued writes not yet done.
  static size_t PendingWrites();
  // Runs the callbacks of the queued writes that failed so far (the frame loop does this).
  static void DeliverWriteFailures();
  static bool Exists(const std::filesystem::path& path);
  static bool Delete(const std::filesystem::path& path);

  // Moves `path` to "<path>.bad-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... when taken) without
  // replacing anything. The new path, or nothing (and `why`) when the move failed.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                        std::string* why = nullptr);
  // The files moved aside from `path`, newest first.
  static std::vector<std::filesystem::path> AsideCopies(const std::filesystem::path& path);

  // Removes the temporary files that writers which are no longer running left in `folder`
  // (".<name>.tmp<pid>-<n>"). Returns how many were removed.
  static int RemoveStaleTempFiles(const std::filesystem::path& folder);

  // Tests: makes the next rename fail as if the disk refused it.
  static void FailNextRenameForTest();
  // Tests: called at every step of every atomic write. Returning an errno value makes that step
  // fail with it (steps after the rename cannot fail); the hook may also end the process.
  using WriteHook = std::function<int(WriteStep step, const std::filesystem::path& target)>;
  static void SetWriteHookForTest(WriteHook hook);
  static void Reset();
};

}  // namespace platform
