/*
 * Derives camera sizes and layout positions from the screen's pixel size and safe area. Start runs
 * the first fit, and Update runs another when the screen differs from the values the last fit
 * stored. A fit records those values, anchors the content frame, sizes the cameras, places the
 * in-game root and raises onFixComplete last, so listeners see the finished layout.
 */
#include "flow/CameraFix.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_COMPONENT(CameraFix);

platform::Event<> CameraFix::onFixComplete;

namespace {

void ResetCameraFixStatics() { CameraFix::ResetStatics(); }
PLATFORM_STATIC_RESET(ResetCameraFixStatics);

// The layout's width in canvas units and canvas units per world unit.
constexpr float kLayoutWidth = 720.0f;
constexpr float kUnitsPerWorldUnit = 128.0f;

}  // namespace

// The orthographic size is half the visible height. At aspect 0.5 the height is 720 / 0.5 = 1440
// units, or 11.25 world units, giving 5.625. At 0.5625 the result is 5.0, equal to
// kWideCameraSize, so the main camera's size does not jump at the threshold.
float CameraFix::NarrowCameraSize(float aspect) {
  return kLayoutWidth / aspect / kUnitsPerWorldUnit * 0.5f;
}

// Subtracting half the canvas height measures from the canvas centre: fraction 0, height 1280 and
// lineHeight 128 give (128 - 640) / 128 = -4.
float CameraFix::IngameY(float safeBottomFraction, float canvasHeight, float lineHeight) {
  return (safeBottomFraction * canvasHeight + lineHeight - canvasHeight * 0.5f) /
         kUnitsPerWorldUnit;
}

void CameraFix::AnchorToSafeArea(platform::RectTransform& rect) {
  const platform::ScreenRect safe = platform::Screen::safeArea();
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  rect.SetAnchors({safe.x / w, safe.y / h},
                  {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

void CameraFix::Start() { UpdateCameraFix(); }

void CameraFix::Update() {
  if (platform::Screen::width() != resolutionWidth ||
      platform::Screen::height() != resolutionHeight ||
      !(platform::Screen::safeArea() == _safeArea))
    UpdateCameraFix();
}

void CameraFix::UpdateCameraFix() {
  resolutionWidth = platform::Screen::width();
  resolutionHeight = platform::Screen::height();
  _safeArea = platform::Screen::safeArea();
  if (auto* frame = contentFrame.get()) AnchorToSafeArea(*frame);

  const float aspect =
      cam ? cam->aspect()
          : static_cast<float>(resolutionWidth) / static_cast<float>(resolutionHeight);
  const bool narrow = aspect < kReferenceAspect;
  const float size = narrow ? NarrowCameraSize(aspect) : kWideCameraSize;
  // Virtual cameras share the main size on narrow screens but have their own on wide ones; exactly
  // 0.5625 counts as wide.
  const float lens = narrow ? size : kWideVirtualCameraSize;
  if (auto* c = cam.get()) c->orthographicSize = size;
  if (auto* c = camFx.get()) c->orthographicSize = size;
  for (auto& v : vcam)
    if (auto* c = v.get()) c->orthographicSize = lens;

  if (auto* root = ingameTransform.get()) {
    // Without a canvas rectangle the height stays 0 and the root lands at lineHeight / 128.
    float height = 0;
    if (auto* canvasRect = canvasroot.get()) {
      // The canvas follows its camera's new size at once, so its height is current.
      if (auto* canvas = canvasRect->gameObject().GetComponent<platform::Canvas>())
        canvas->UpdateLayout();
      height = canvasRect->size().y;
    }
    const float f = _safeArea.y / static_cast<float>(resolutionHeight);
    const platform::Vector3 p = root->transform().position();
    root->transform().setPosition({p.x, IngameY(f, height, lineHeight), p.z});
  }
  onFixComplete();
}
