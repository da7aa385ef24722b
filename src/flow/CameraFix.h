#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Screen.h"

namespace platform {
class Camera;
class GameObject;
class RectTransform;
class VirtualCamera;
}  // namespace platform

// Fits the portrait layout (720 canvas units wide, 128 canvas units per world unit) to the
// screen: on a screen narrower than 9:16 the cameras grow so the whole 720-unit width stays in
// view, on a wider one they keep the reference height; the content frame is anchored to the
// safe area, and the in-game root is lifted to sit `lineHeight` above the safe area's bottom.
// Fits when it starts and again whenever the screen's size or safe area changes (a desktop
// window can be resized).
class CameraFix : public platform::Component {
 public:
  // The main orthographic camera and the effects camera.
  platform::Ref<platform::Camera> cam, camFx;
  // The virtual cameras of the run.
  std::vector<platform::Ref<platform::VirtualCamera>> vcam;
  // The root of the level world (may be empty).
  platform::Ref<platform::GameObject> ingameTransform;
  // A UI rectangle of the main canvas anchored to the safe area (may be empty).
  platform::Ref<platform::RectTransform> contentFrame;
  // The main canvas' root rectangle.
  platform::Ref<platform::RectTransform> canvasroot;
  // Canvas units the level's baseline sits above the safe area's bottom.
  float lineHeight = 0;

  // Screen width and height in pixels at the last fit.
  int resolutionWidth = 0, resolutionHeight = 0;
  // The safe area at the last fit.
  platform::ScreenRect _safeArea;

  // Raised after every fit.
  static platform::Event<> onFixComplete;

  // Width ÷ height below which the cameras grow to keep the 720-unit width (9:16).
  static constexpr float kReferenceAspect = 0.5625f;
  // Orthographic sizes on screens at least as wide as 9:16.
  static constexpr float kWideCameraSize = 5.0f;
  static constexpr float kWideVirtualCameraSize = 5.625f;
  // The orthographic size that shows the whole 720-unit width at `aspect` (width ÷ height):
  // 720 ÷ aspect ÷ 128 × 0.5.
  static float NarrowCameraSize(float aspect);
  // World y of the in-game root: (f × H + lineHeight − H ÷ 2) ÷ 128, for a canvas H units high
  // and a safe area whose bottom is the fraction f of the screen's height.
  static float IngameY(float safeBottomFraction, float canvasHeight, float lineHeight);
  // Anchors `rect` to the safe area of the screen (fractions of the screen's size).
  static void AnchorToSafeArea(platform::RectTransform& rect);

  void UpdateCameraFix();

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("cam", cam);
    v.Field("camFx", camFx);
    v.Field("vcam", vcam);
    v.Field("ingameTransform", ingameTransform);
    v.Field("contentFrame", contentFrame);
    v.Field("canvasroot", canvasroot);
    v.Field("lineHeight", lineHeight);
  }

  static void ResetStatics() { onFixComplete.Clear(); }
};
