#pragma once

#include <filesystem>
#include <optional>

#include "platform/services/ShareSheet.h"

namespace platform {

// Desktop share sheet: there is no app to share with, so the text (and the attached file's
// path) is written to "shared.txt" in the persistent data directory and logged. An attached
// picture is also copied into the user's pictures folder when there is one, under a new name
// that never replaces a file. Nothing is opened; the only program run is `xdg-user-dir
// PICTURES`, directly (no shell) with fixed arguments.
class DesktopShareSheet final : public ShareSheet {
 public:
  ShareResult Share(const ShareRequest& request) override;

  // The user's pictures folder as `xdg-user-dir PICTURES` names it: nothing when the program is
  // missing, fails, takes longer than a second, or names no existing folder, or only the home
  // folder itself (its answer when no pictures folder is set up).
  static std::optional<std::filesystem::path> PicturesFolder();

  static constexpr const char* kFileName = "shared.txt";
  // Copies in the pictures folder are named kPicturePrefix + local date-time + ".png".
  static constexpr const char* kPicturePrefix = "inkblade-";
};

}  // namespace platform
