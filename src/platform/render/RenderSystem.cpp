/*
 * Turns the scene's cameras and renderers into draw calls on a backend. The frame loop, screen
 * capture and render-to-texture differ in the backend and size they pass in, and they all end in
 * RenderCamera, which clears, clips, sorts the visible renderers and lets them draw in order.
 * Callers bracket that work with the backend's Begin and End, and the captures read pixels back
 * after End. The renderer count is shared state that RenderCamera overwrites.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SortingLayers.h"

namespace platform {

namespace {

[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    100, [](Engine& engine) { return std::make_unique<RenderSystem>(engine); });

// Flips the viewport, measured up from the bottom, into rows counted down from the top. At height
// 1280 with position.y 0.5 and size.y 0.5, h is 640 and y is 1280 - 640 - 640 = 0, the upper half.
PixelRect ViewportPixels(const Camera& camera, int width, int height) {
  const int x = static_cast<int>(camera.viewportPosition.x * width);
  const int w = static_cast<int>(camera.viewportSize.x * width);
  const int h = static_cast<int>(camera.viewportSize.y * height);
  const int y = height - static_cast<int>(camera.viewportPosition.y * height) - h;
  return {x, y, w, h};
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {}

// Defined here because destroying the unique_ptr needs the complete SdlRenderBackend, which the
// header only forward-declares.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::OnRender() {
  if (!frameBackend_) return;
  frameBackend_->Begin(Screen::width(), Screen::height());
  RenderCameras(*frameBackend_, Screen::width(), Screen::height());
  frameBackend_->End();
}

void RenderSystem::RenderCameras(RenderBackend& backend, int width, int height) {
  int total = 0;
  bool cleared = false;
  for (Camera* camera : Camera::allCameras()) {
    if (camera->targetTexture) continue;
    // Only the first screen camera can trigger this; a later one without a solid colour draws over
    // what is already there.
    if (!cleared && camera->clearFlags != CameraClearFlags::SolidColor)
      backend.Clear(Color::Black(), {0, 0, width, height});
    cleared = true;
    RenderCamera(*camera, backend, width, height);
    total += lastRendererCount_;
  }
  if (!cleared) backend.Clear(Color::Black(), {0, 0, width, height});
  // RenderCamera left the last camera's own count here, so the sum replaces it.
  lastRendererCount_ = total;
}

void RenderSystem::RenderCamera(Camera& camera, RenderBackend& backend, int width, int height) {
  camera.SetTargetSizeOverride(width, height);
  const PixelRect viewport = ViewportPixels(camera, width, height);
  if (camera.clearFlags == CameraClearFlags::SolidColor)
    backend.Clear(camera.backgroundColor, viewport);
  backend.SetClip(viewport);

  struct Item {
    int layer;
    int order;
    float z;
    size_t index;
    Renderer* renderer;
  };
  std::vector<Item> items;
  size_t index = 0;
  for (Renderer* r : engine_.scene().FindObjectsOfType<Renderer>()) {
    // Counted before the filter, so the index follows the scene's order whatever is skipped.
    ++index;
    if (!r->isActiveAndEnabled() || !camera.Sees(r->gameObject().layer()) || !r->IsDrawnBy(camera))
      continue;
    items.push_back({SortingLayers::Order(r->sortingLayerName), r->sortingOrder,
                     r->transform().position().z, index, r});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // The z values are swapped to sort descending: with equal layer and order, z 5 draws before z
    // 2. The index settles ties, since std::sort is not stable.
    return std::tie(a.layer, a.order, b.z, a.index) < std::tie(b.layer, b.order, a.z, b.index);
  });

  const Matrix2D shake = Matrix2D::TRS(-camera.renderOffset, 0, {1, 1});
  DrawContext context(backend, camera.WorldToPixelMatrix() * shake, width, height, &camera);
  for (auto& item : items) {
    context.SetTransform(item.renderer->transform().localToWorldMatrix());
    item.renderer->Draw(context);
  }
  backend.SetClip(std::nullopt);
  // Undoes the override set at the start, so it lasts only for this draw.
  camera.SetTargetSizeOverride(0, 0);
  lastRendererCount_ = static_cast<int>(items.size());
}

Texture2D RenderSystem::CaptureScreen(int width, int height) {
  // The backend is replaced only when the size changes. If creation fails, capture_ stays null and
  // the next call tries again.
  if (!capture_ || !capture_->HasSurfaceSize(width, height))
    capture_ = SdlRenderBackend::CreateOffscreen(width, height);
  if (!capture_) return Texture2D();
  capture_->Begin(width, height);
  RenderCameras(*capture_, width, height);
  capture_->End();
  return capture_->ReadPixels();
}

void RenderSystem::RenderToTexture(Camera& camera) {
  RenderSystem* system = Current();
  if (!system || !camera.targetTexture) return;
  const int w = camera.targetTexture->width(), h = camera.targetTexture->height();
  auto backend = SdlRenderBackend::CreateOffscreen(w, h);
  if (!backend) return;
  backend->Begin(w, h);
  // The render texture itself sets the size, so no override is needed for the camera.
  auto target = camera.targetTexture;
  system->RenderCamera(camera, *backend, w, h);
  backend->End();
  // Replaces the whole image once the frame is finished; the early returns above leave the
  // previous image in place.
  target->mutableTexture() = backend->ReadPixels();
}

}  // namespace platform
