#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of `inkblade`. Sub-commands come first ("inkblade play-level …"); options
// may follow in any order.
struct Options {
  std::string command;  // "" for the game itself
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string dataDir;
  std::string settingsFile;
  std::string contentDir;
  std::string scene;  // start this scene address instead of the start scene
  std::optional<long long> frames;
  bool dumpState = false;         // print the game flow's state as one JSON line on exit
  std::string screenshot;         // write a PNG of the last frame here when the program ends
  std::vector<std::string> rest;  // arguments the sub-commands read themselves

  // Parses argv; on a bad command line returns nothing and sets `error`.
  static std::optional<Options> Parse(int argc, const char* const* argv, std::string& error);
  static std::string Usage();
};

}  // namespace app
