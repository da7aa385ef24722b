#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace app {

namespace {

bool ParseCount(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace

std::string Options::Usage() {
  return R"(Usage: inkblade [COMMAND] [OPTIONS]

A drawing puzzle game: draw a sword through the hand, watch the run strike every target.

Options:
  --help               show this text and exit
  --version            print the version and exit
  --headless           run without a window (simulated time, null backends)
  --data-dir DIR       the persistent data directory (default $XDG_DATA_HOME/inkblade,
                       else ~/.local/share/inkblade)
  --settings FILE      the deployment settings file (default CONTENT/settings.json)
  --content DIR        the content directory (default: the content folder of the install)
  --scene ADDRESS      start this scene instead of the start scene
  --frames N           run N frames, then exit
  --dump-state         on exit, print the game flow's state as one JSON line
  --screenshot FILE    write a PNG of the last frame to FILE when the program ends
)";
}

std::optional<Options> Options::Parse(int argc, const char* const* argv, std::string& error) {
  Options o;
  int i = 1;
  if (i < argc && argv[i][0] != '-') o.command = argv[i++];
  auto value = [&](const char* name, std::string& out) {
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      return false;
    }
    out = argv[++i];
    return true;
  };
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--data-dir") {
      if (!value("--data-dir", o.dataDir)) return std::nullopt;
    } else if (arg == "--settings") {
      if (!value("--settings", o.settingsFile)) return std::nullopt;
    } else if (arg == "--content") {
      if (!value("--content", o.contentDir)) return std::nullopt;
    } else if (arg == "--scene") {
      if (!value("--scene", o.scene)) return std::nullopt;
    } else if (arg == "--dump-state") {
      o.dumpState = true;
    } else if (arg == "--screenshot") {
      if (!value("--screenshot", o.screenshot)) return std::nullopt;
    } else if (arg == "--frames") {
      std::string text;
      long long n = 0;
      if (!value("--frames", text)) return std::nullopt;
      if (!ParseCount(text, n)) {
        error = "--frames needs a whole number of frames, not '" + text + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (!o.command.empty()) {
      o.rest.push_back(arg);  // the sub-command reads its own options
    } else {
      error = "unknown option '" + arg + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
