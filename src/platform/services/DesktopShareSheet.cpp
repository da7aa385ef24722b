/*
 * Shares by writing the request's text to a file in the data directory, and copies an attached
 * picture into the player's pictures folder when one can be found. Share asks PicturesFolder,
 * which runs xdg-user-dir as a child process and checks its answer; FreeName then picks a name for
 * the copy. A failed lookup or copy does not stop the share: only the writing of the text decides
 * whether it counts as shared. The work is done on the calling thread before Share returns.
 */
#include "platform/services/DesktopShareSheet.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/storage/Storage.h"

extern char** environ;

namespace platform {

namespace {

// Milliseconds `xdg-user-dir` may take before it is stopped.
constexpr int kLookupTimeoutMs = 1000;
// More output than any folder name: the rest is not read.
constexpr size_t kMaxOutput = 4096;

// Runs `xdg-user-dir PICTURES` (found on PATH, no shell) and returns what it printed, or
// nothing when it cannot start, fails or is too slow.
std::optional<std::string> RunUserDirLookup() {
  int out[2];
  // Close-on-exec keeps both pipe ends from leaking into the child; the copy that dup2 makes as
  // its standard output does not carry the flag and stays open.
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = "xdg-user-dir", which = "PICTURES";
  char* argv[] = {program.data(), which.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or read would never see the end of the output once the
  // child is done.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::string text;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kLookupTimeoutMs);
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    // Time left is worked out anew on each round, so output that trickles in cannot extend the
    // limit: after 300 ms, poll waits at most 700.
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    // A timeout or an interrupting signal goes back to the top, where the deadline decides.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    // Past the limit, output is still read but dropped, so the child does not block on a full
    // pipe. The size is checked before appending: with full reads of 512 bytes, the text stops
    // growing after eight, at 4096.
    if (text.size() < kMaxOutput) text.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  // Reaps the child on each path, killed or not, so no zombie stays behind; a signal that
  // interrupts the wait only repeats it.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// A name in `folder` that no file has yet: prefix + stamp (+ "-N") + ".png".
std::filesystem::path FreeName(const std::filesystem::path& folder) {
  const std::string base = std::string(DesktopShareSheet::kPicturePrefix) + LocalStamp();
  std::filesystem::path candidate = folder / (base + ".png");
  std::error_code ec;
  // Two shares within one second get the same stamp; the second one then becomes "-2", the next
  // "-3".
  for (int i = 2; std::filesystem::exists(candidate, ec) && i < 1000; ++i)
    candidate = folder / (base + "-" + std::to_string(i) + ".png");
  return candidate;
}

}  // namespace

std::optional<std::filesystem::path> DesktopShareSheet::PicturesFolder() {
  auto text = RunUserDirLookup();
  if (!text) return std::nullopt;
  // One line: the folder. Anything but a plain absolute path is not trusted.
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
  // After the trailing line breaks are gone, one left inside means more than one line was printed.
  // A zero byte is refused because system calls would end the path there.
  if (text->empty() || text->front() != '/' || text->find('\n') != std::string::npos ||
      text->find('\0') != std::string::npos)
    return std::nullopt;
  std::error_code ec;
  // Resolves links and ".." so that the comparison with the home folder below is between like
  // forms.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(*text, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) return std::nullopt;
  if (const char* home = std::getenv("HOME"); home && *home) {
    const auto homeFolder = std::filesystem::weakly_canonical(home, ec);
    // xdg-user-dir prints the home folder when no pictures folder is configured; that counts as
    // none, so pictures do not land loose in the home folder.
    if (!ec && homeFolder == folder) return std::nullopt;
  }
  return folder;
}

ShareResult DesktopShareSheet::Share(const ShareRequest& request) {
  ShareResult result;
  std::string body = request.text;
  if (!request.file.empty()) {
    body += "\n[attachment] " + request.file.string();
    // The original file is the answer until a copy has been written completely; if copying fails,
    // savedTo still points to it.
    result.savedTo = request.file;
    // Looked up only for a request with a file, so sharing plain text starts no process.
    if (auto folder = PicturesFolder()) {
      const auto copy = FreeName(*folder);
      try {
        auto bytes = Storage::ReadAllBytes(request.file);
        // Turns a missing result into an exception, so a failed read and a failed write end in the
        // same warning.
        if (!bytes) throw std::runtime_error("cannot read " + request.file.string());
        Storage::WriteAllBytes(copy, *bytes);
        result.savedTo = copy;
        body += "\n[copy] " + copy.string();
      } catch (const std::exception& e) {
        Debug::LogWarning(std::string("share: the picture was not copied: ") + e.what());
      }
    }
  }
  body += "\n";
  const auto path = Storage::persistentDataPath() / kFileName;
  try {
    Storage::WriteAllText(path, body);
    // Set only after the text has been written; if WriteAllText throws, this line is skipped,
    // though a copy made above remains and savedTo still names it.
    result.shared = true;
    Debug::Log("share (" + request.chooserTitle + "): written to " + path.string() +
               (result.savedTo.empty() ? "" : "; picture at " + result.savedTo.string()));
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("share failed: ") + e.what());
  }
  return result;
}

}  // namespace platform
