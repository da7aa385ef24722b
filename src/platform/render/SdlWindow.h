#pragma once

#include <memory>
#include <string>

#include "platform/render/FrameFit.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/Texture2D.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// The SDL2 window backend: a resizable window showing the game's frame, which follows the
// window's proportions (FrameFit: the 720 x 1280 reference grown to fill a tall phone or a 3:4
// tablet shape; bars only beyond those), scaled to fill it. Frames are drawn into a target
// texture of the frame's size, so screenshots have that size; the frame, the Screen size and
// the safe area (the given insets, in window pixels) follow every resize. Implemented: hardware
// renderer with vsync, or the software renderer when there is none (paced frames); mouse,
// touch, keys, focus and quit become input events in frame pixels (y up).
class SdlWindow {
 public:
  // Opens the window; nullptr and `error` when there is no display or it cannot be created.
  // The window is `windowWidth` x `windowHeight` when both are given, else the reference frame
  // shrunk to fit the display. `insets` simulate a notched screen.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, std::string& error,
                                         int windowWidth = 0, int windowHeight = 0,
                                         SafeInsets insets = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Moves the window system's pending events into the input queue (after following a resize).
  void PumpEvents();
  // Where the frame is drawn.
  SdlRenderBackend& backend() { return *backend_; }
  // Shows the frame drawn since the last call.
  void Present();
  // The last frame drawn, at the frame's size.
  Texture2D ReadFrame() { return backend_->ReadPixels(); }
  // Whether presenting waits for the display (otherwise the caller paces frames).
  bool vsync() const { return vsync_; }
  int logicalWidth() const { return frame_.width; }
  int logicalHeight() const { return frame_.height; }

  // Seconds of a monotonic clock, and a sleep, for pacing frames without vsync.
  static double Now();
  static void Sleep(double seconds);

 private:
  SdlWindow() = default;
  // Where the frame sits in the window's drawable pixels now.
  Letterbox Fit() const;
  // Sizes the frame (and its target texture) to the window's drawable area; false when the
  // target cannot be made.
  bool Refit(std::string& error);
  // A window pixel (top-left origin) in logical pixels with y up.
  Vector2 WindowToLogical(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
  FrameFit frame_;
  SafeInsets insets_;
  int targetWidth_ = 0, targetHeight_ = 0;
  bool vsync_ = false;
};

}  // namespace platform
