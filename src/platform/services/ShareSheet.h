#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// What to share through the native share sheet.
struct ShareRequest {
  std::string text;
  std::string subject;
  // Title of the app chooser.
  std::string chooserTitle;
  // A file to attach (a picture), or empty.
  std::filesystem::path file;
};

// What became of a share request.
struct ShareResult {
  // The sheet was opened, or (desktop) the share was written down.
  bool shared = false;
  // Where the player can find the attached file afterwards (desktop: the copy in the pictures
  // folder, else the file itself); empty when there is nothing to tell.
  std::filesystem::path savedTo;
};

// The platform's native share sheet.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual ShareResult Share(const ShareRequest& request) = 0;

  static ShareSheet& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<ShareSheet> service);
};

}  // namespace platform
