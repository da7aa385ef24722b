#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Matrix2D.h"
#include "platform/core/Vector3.h"

namespace platform {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// An orthographic camera looking down -z at its object's x, y. It sees `orthographicSize` world
// units above and below its centre; the width follows the target's aspect. Screen points are
// pixels with y up from the bottom-left of the target.
class Camera : public Component {
 public:
  // Half the height of the view, world units; 5 by default.
  float orthographicSize = 5.0f;
  // Cameras render in increasing depth (later ones draw over earlier ones).
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
  // Bits of the object layers drawn (all by default); `cullingLayers` (names) overrides it.
  int cullingMask = -1;
  std::vector<std::string> cullingLayers;
  // The part of the target drawn into, as fractions (x, y from the bottom-left).
  Vector2 viewportPosition{0, 0};
  Vector2 viewportSize{1, 1};
  // World offset the picture is drawn with, the camera itself staying put (a screen shake);
  // input mapping ignores it.
  Vector2 renderOffset{0, 0};
  // Where the camera renders: nothing for the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  // Width ÷ height of what the camera draws into.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  uint32_t EffectiveCullingMask() const;
  bool Sees(int layer) const { return (EffectiveCullingMask() >> layer) & 1u; }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of the result is the camera's z + `screen.z`.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // World to target pixels with y down (the render backends' space).
  Matrix2D WorldToPixelMatrix() const;

  // Renders this camera once into `targetTexture` (nothing without one).
  void Render();

  // The first enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();
  // Enabled cameras in the current scene, by depth.
  static std::vector<Camera*> allCameras();

  // The render target size used while drawing into something other than the screen.
  void SetTargetSizeOverride(int width, int height) {
    overrideW_ = width;
    overrideH_ = height;
  }

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("orthographicSize", orthographicSize);
    v.Field("depth", depth);
    v.Field("clearFlags", clearFlags);
    v.Field("backgroundColor", backgroundColor);
    v.Field("cullingMask", cullingMask);
    v.Field("cullingLayers", cullingLayers);
    v.Field("viewportPosition", viewportPosition);
    v.Field("viewportSize", viewportSize);
  }

 private:
  int overrideW_ = 0, overrideH_ = 0;
};

}  // namespace platform
