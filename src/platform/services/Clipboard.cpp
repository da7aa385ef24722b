// The desktop clipboard: SDL's while its video part runs (a window is open), else the text is
// kept in the process (headless runs, the checker, the tests).

#include "platform/services/Clipboard.h"

#include <SDL.h>

#include "platform/core/Debug.h"
#include "platform/core/StaticReset.h"

namespace platform {

namespace {

class DesktopClipboard final : public Clipboard {
 public:
  bool SetText(const std::string& text) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return fallback_.SetText(text);
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      Debug::LogWarning(std::string("clipboard: ") + SDL_GetError());
      return false;
    }
    return true;
  }
  std::string GetText() override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return fallback_.GetText();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }

 private:
  RecordingClipboard fallback_;
};

std::unique_ptr<Clipboard>& Installed() {
  static std::unique_ptr<Clipboard> service;
  return service;
}

void ResetClipboard() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetClipboard);

}  // namespace

Clipboard& Clipboard::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopClipboard>();
  return *service;
}

void Clipboard::SetCurrent(std::unique_ptr<Clipboard> service) { Installed() = std::move(service); }

}  // namespace platform
