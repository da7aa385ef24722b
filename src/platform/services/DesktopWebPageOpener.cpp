/*
 * Checks a web address by scheme and characters before it can reach a child process. A true result
 * from Open means the address passed that check, not that a page was shown.
 */
#include "platform/services/DesktopWebPageOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/core/Debug.h"

extern char** environ;

namespace platform {

bool WebPageOpener::IsOpenable(const std::string& url) {
  const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!http) return false;
  // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars they would be negative
  // and fall under the 0x20 limit.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
  return true;
}

bool DesktopWebPageOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Debug::LogWarning("refused to open web page '" + url + "'");
    return false;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    Debug::Log("open web page: " + url);
    return true;
  }
  std::string program = "xdg-open";
  std::string arg = url;
  // posix_spawnp takes non-const char pointers, hence the local string copies.
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("open web page: xdg-open could not start; " + url);
    return true;
  }
  Debug::Log("open web page: " + url);
  return true;
}

}  // namespace platform
