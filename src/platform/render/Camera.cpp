/*
 * Converts points between world, viewport, screen and target pixels for an orthographic camera,
 * and finds the scene's enabled cameras. Each conversion starts from one full target size and
 * applies the viewport fractions to it; orthographicSize fixes the world height and the width
 * follows the aspect.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/assets/ComponentReflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

PLATFORM_ENUM_NAMES(platform::CameraClearFlags, "SolidColor", "Depth", "Nothing");

namespace platform {

PLATFORM_REGISTER_COMPONENT(Camera);

namespace {

struct TargetSize {
  int width;
  int height;
};

}  // namespace

// The texture wins over the override, which counts only when both its sides are positive, so an
// override of 0 by 0 goes back to the screen size.
static TargetSize FullTarget(const Camera& c, int overrideW, int overrideH) {
  if (c.targetTexture) return {c.targetTexture->width(), c.targetTexture->height()};
  if (overrideW > 0 && overrideH > 0) return {overrideW, overrideH};
  return {Screen::width(), Screen::height()};
}

int Camera::pixelWidth() const {
  return std::max(
      1, static_cast<int>(FullTarget(*this, overrideW_, overrideH_).width * viewportSize.x));
}

int Camera::pixelHeight() const {
  return std::max(
      1, static_cast<int>(FullTarget(*this, overrideW_, overrideH_).height * viewportSize.y));
}

float Camera::aspect() const {
  const auto t = FullTarget(*this, overrideW_, overrideH_);
  const float w = t.width * viewportSize.x, h = t.height * viewportSize.y;
  return h > 0 ? w / h : 1.0f;
}

uint32_t Camera::EffectiveCullingMask() const {
  if (cullingLayers.empty()) return static_cast<uint32_t>(cullingMask);
  uint32_t mask = 0;
  // Names that give a negative layer add no bit; a list of only such names yields mask 0, and the
  // camera sees nothing.
  for (auto& name : cullingLayers)
    if (int layer = Layers::NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 c = transform().position();
  // With size 5 and aspect 2 the view is 20 by 10, so a point 5 right of the centre gets viewport
  // x 0.75.
  const float h = 2 * orthographicSize, w = h * aspect();
  return {(world.x - c.x) / w + 0.5f, (world.y - c.y) / h + 0.5f, world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector3 c = transform().position();
  const float h = 2 * orthographicSize, w = h * aspect();
  return {c.x + (viewport.x - 0.5f) * w, c.y + (viewport.y - 0.5f) * h, c.z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const auto t = FullTarget(*this, overrideW_, overrideH_);
  const Vector3 v = WorldToViewportPoint(world);
  return {t.width * (viewportPosition.x + v.x * viewportSize.x),
          t.height * (viewportPosition.y + v.y * viewportSize.y), v.z};
}

// Undoes WorldToScreenPoint step by step, so both viewport sizes must be non-zero.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const auto t = FullTarget(*this, overrideW_, overrideH_);
  const float vx = (screen.x / t.width - viewportPosition.x) / viewportSize.x;
  const float vy = (screen.y / t.height - viewportPosition.y) / viewportSize.y;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

Matrix2D Camera::WorldToPixelMatrix() const {
  const auto t = FullTarget(*this, overrideW_, overrideH_);
  const Vector3 c = transform().position();
  const float vw = t.width * viewportSize.x, vh = t.height * viewportSize.y;
  // One scale serves both axes because the width comes from the aspect: 1080 pixels at size 5 give
  // 108 per unit.
  const float k = vh / (2 * orthographicSize);
  const float x0 = t.width * viewportPosition.x, y0 = t.height * viewportPosition.y;
  Matrix2D m;
  m.a = k;
  m.b = 0;
  m.c = 0;
  m.d = -k;
  m.tx = x0 + vw * 0.5f - c.x * k;
  // The viewport offset counts from the bottom but pixel y from the top: in a target 1000 high, a
  // viewport over the lower half puts the camera's centre at y 750.
  m.ty = t.height - y0 - vh * 0.5f + c.y * k;
  return m;
}

void Camera::Render() {
  if (!targetTexture) return;
  RenderSystem::RenderToTexture(*this);
}

// Among several tagged cameras the one with the lowest depth is returned, as the list is sorted.
Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  Engine* engine = Engine::Current();
  if (!engine) return out;
  for (Camera* c : engine->scene().FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep the order of the scene search.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace platform
