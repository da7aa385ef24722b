#pragma once

#include <memory>
#include <string>

#include "platform/render/Letterbox.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/Texture2D.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// The SDL2 window backend: a resizable portrait window showing a frame of a fixed logical size
// (720 x 1280 for the portrait reference), scaled to fit and letterboxed. Frames are drawn into
// a target texture of the logical size, so screenshots always have that size. Implemented:
// hardware renderer with vsync, or the software renderer when there is none (paced frames);
// mouse, touch, keys, focus and quit become input events in logical pixels (y up).
class SdlWindow {
 public:
  // Opens the window; nullptr and `error` when there is no display or it cannot be created.
  // The window is `windowWidth` x `windowHeight` when both are given, else the frame's size
  // shrunk to fit the display.
  static std::unique_ptr<SdlWindow> Open(int logicalWidth, int logicalHeight,
                                         const std::string& title, std::string& error,
                                         int windowWidth = 0, int windowHeight = 0);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Moves the window system's pending events into the input queue.
  void PumpEvents();
  // Where the frame is drawn.
  SdlRenderBackend& backend() { return *backend_; }
  // Shows the frame drawn since the last call.
  void Present();
  // The last frame drawn, at the logical size.
  Texture2D ReadFrame() { return backend_->ReadPixels(); }
  // Whether presenting waits for the display (otherwise the caller paces frames).
  bool vsync() const { return vsync_; }
  int logicalWidth() const { return width_; }
  int logicalHeight() const { return height_; }

  // Seconds of a monotonic clock, and a sleep, for pacing frames without vsync.
  static double Now();
  static void Sleep(double seconds);

 private:
  SdlWindow() = default;
  // Where the frame sits in the window's drawable pixels now.
  Letterbox Fit() const;
  // A window pixel (top-left origin) in logical pixels with y up.
  Vector2 WindowToLogical(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
  int width_ = 0, height_ = 0;
  bool vsync_ = false;
};

}  // namespace platform
