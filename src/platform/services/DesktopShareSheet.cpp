#include "platform/services/DesktopShareSheet.h"

#include "platform/core/Debug.h"
#include "platform/storage/Storage.h"

namespace platform {

void DesktopShareSheet::Share(const ShareRequest& request) {
  std::string body = request.text;
  if (!request.file.empty()) body += "\n[attachment] " + request.file.string();
  body += "\n";
  const auto path = Storage::persistentDataPath() / kFileName;
  try {
    Storage::WriteAllText(path, body);
    Debug::Log("share (" + request.chooserTitle + "): written to " + path.string());
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("share failed: ") + e.what());
  }
}

}  // namespace platform
