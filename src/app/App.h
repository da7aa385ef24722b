#pragma once

// Layer app/ of the game: app -> screens -> flow -> play -> economy -> services -> profile ->
// schema -> platform. It uses only the folders below it (screens, flow, play, economy, services,
// profile, schema, platform) and is the top; the build holds this order.

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace app {

// Wires the process for a run: settings, data directory, content, layers; then runs frames.
class App {
 public:
  // The content folder: the given one, else $INKBLADE_CONTENT, else the install's content folder.
  static std::filesystem::path FindContentDir(const std::string& given);
  // Process-wide set-up shared by the game, its sub-commands and the test harness. Throws
  // std::runtime_error with a message for the player (bad settings, no content).
  static void Prepare(const Options& options);
  // Runs the game as the options say; returns the process exit status.
  static int Run(const Options& options);
  // `inkblade check-content`: prints every content problem; status 1 when there is any.
  static int CheckContent(const Options& options);
};

}  // namespace app
