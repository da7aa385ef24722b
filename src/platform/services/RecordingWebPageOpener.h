#pragma once

#include <string>
#include <vector>

#include "platform/services/WebPageOpener.h"

namespace platform {

// Test stand-in: keeps every address it was asked to open (refused ones are not kept).
class RecordingWebPageOpener final : public WebPageOpener {
 public:
  bool Open(const std::string& url) override {
    if (!IsOpenable(url)) return false;
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace platform
