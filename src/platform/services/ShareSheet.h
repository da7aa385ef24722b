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

// The platform's native share sheet.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const ShareRequest& request) = 0;

  static ShareSheet& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<ShareSheet> service);
};

}  // namespace platform
