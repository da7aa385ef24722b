#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture2D.h"

namespace platform {

class Camera;
class Engine;
class SdlRenderBackend;

// Draws the scene's cameras each frame into the frame backend (the window; none headless) and
// renders on demand into images: a camera into its render texture, or the whole screen for
// screenshots, with the SDL software renderer (works without a display).
class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // The system of the current engine, or nullptr.
  static RenderSystem* Current();

  // Where frames go (not owned; nullptr draws nothing each frame).
  void SetFrameBackend(RenderBackend* backend) { frameBackend_ = backend; }
  RenderBackend* frameBackend() const { return frameBackend_; }

  void OnRender() override;

  // Draws every enabled camera without a render texture into `backend`, by depth.
  void RenderCameras(RenderBackend& backend, int width, int height);
  // Draws one camera into `backend` (a target of width x height pixels).
  void RenderCamera(Camera& camera, RenderBackend& backend, int width, int height);
  // Renders the screen's cameras off-screen into an image of width x height pixels.
  Texture2D CaptureScreen(int width, int height);
  // Renders `camera` into its render texture off-screen.
  static void RenderToTexture(Camera& camera);

  // Renderers drawn in the last RenderCameras/RenderCamera call (tests, benchmarks).
  int lastRendererCount() const { return lastRendererCount_; }

 private:
  Engine& engine_;
  RenderBackend* frameBackend_ = nullptr;
  // The off-screen backend of screen captures, kept so its texture uploads are reused.
  std::unique_ptr<SdlRenderBackend> capture_;
  int lastRendererCount_ = 0;
};

}  // namespace platform
