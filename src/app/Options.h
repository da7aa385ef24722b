#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace app {

// The command line of `inkblade`. Sub-commands come first ("inkblade play-level …"); options
// may follow in any order.
struct Options {
  std::string command;  // "" for the game itself
  bool help = false;
  bool version = false;
  bool headless = false;
  bool adsOffline = false;  // the advertisement service's simulated network is down
  std::string dataDir;
  std::string settingsFile;
  std::string contentDir;
  std::string scene;  // start this scene address instead of the start scene
  std::optional<long long> frames;
  std::string screenshot;  // write a PNG of the last frame here when the program ends
  bool dumpState = false;  // print the game flow's state as one JSON line on exit
  bool dumpTree = false;   // print the active object tree, one JSON line per object, on exit
  std::string script;      // scripted play: a JSON array of steps; the program ends after it
  std::string locale;      // the language picked at start ("" keeps the profile's choice)
  int windowWidth = 0, windowHeight = 0;  // the window's size (0: fit the display)
  bool autoplay = false;                  // play the levels through the real screens
  // Levels of the autoplay, zero-based and inclusive (the option "A-B" counts from 1).
  std::optional<int> firstLevel, lastLevel;
  std::string screenshotDir;  // the autoplay's pictures go here
  // Seconds of real time of each headless frame during a run of the autoplay or play-level (from
  // the finger's lift to the verdict), taken in turn (empty: 1/60 each); for checking that a run
  // ends the same way at any frame rate.
  std::vector<double> runFrameTimes;
  // With a picture folder: a PNG every this many frames of each run of the autoplay or play-level
  // (0: none), to look at motions and hits frame by frame.
  int runShots = 0;
  // The game clock starts at this local time (and runs on from it) instead of the system's.
  std::optional<platform::DateTime> now;
  std::vector<std::string> rest;  // arguments the sub-commands read themselves

  // Parses argv; on a bad command line returns nothing and sets `error`.
  static std::optional<Options> Parse(int argc, const char* const* argv, std::string& error);
  static std::string Usage();
};

}  // namespace app
