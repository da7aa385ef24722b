#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIRect.h"

namespace platform {

class Graphic;
class GameObject;

enum class CanvasRenderMode { ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. In screen-space mode it is laid out for a portrait reference of
// `referenceWidth` x `referenceHeight` canvas units (720 x 1280) and placed in front of its
// camera, found by the object name `cameraName` ("UI Camera") unless `worldCamera` names it:
// it keeps the reference width and grows taller on a screen narrower than the reference, and
// keeps the reference height and grows wider on a wider one, so the reference always fits; one
// world unit holds 128 canvas units when the camera is fitted the same way (orthographic size 5
// at 9:16 and wider). Its graphics are drawn in hierarchy order, under canvas groups and masks.
class Canvas : public Renderer {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceCamera;
  Ref<Camera> worldCamera;
  std::string cameraName = "UI Camera";
  // World units in front of the camera.
  float planeDistance = 10.0f;
  float referenceWidth = 720.0f;
  float referenceHeight = 1280.0f;

  // The camera that draws and hit-tests this canvas (screen-space: its camera; world-space:
  // Camera::main when none is set).
  Camera* camera() const;
  // The outermost canvas this one belongs to (itself for a root).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  // Canvas units per world unit (128 at the reference).
  float scaleFactor() const;
  // Size in canvas units.
  Vector2 size() const;

  // Places a screen-space canvas in front of its camera and lays out every RectTransform.
  void UpdateLayout();
  // Whether what places the canvas (its camera's pose, size and aspect, its own settings and
  // pose) changed since the last UpdateLayout.
  bool PlacementChanged() const { return !(CurrentPlacement() == placed_); }
  // The top-most graphic under a screen point that takes pointer hits, honouring canvas groups
  // and masks; nullptr when none.
  Graphic* Raycast(Vector2 screen) const;

  void Draw(DrawContext& context) override;
  bool IsDrawnBy(const Camera& camera) const override;
  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v.Field("renderMode", renderMode);
    v.Field("worldCamera", worldCamera);
    v.Field("cameraName", cameraName);
    v.Field("planeDistance", planeDistance);
    v.Field("referenceWidth", referenceWidth);
    v.Field("referenceHeight", referenceHeight);
  }

 private:
  void DrawNode(GameObject& object, DrawContext& context);
  // `allowed`: whether the canvas groups above `object` let its graphics take pointer hits.
  void RaycastNode(GameObject& object, Vector3 world, Graphic*& hit, bool allowed) const;
  struct Placement {
    const Camera* camera = nullptr;
    Vector3 cameraPosition;
    float orthographicSize = 0, aspect = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceCamera;
    float planeDistance = 0, referenceWidth = 0, referenceHeight = 0;
    bool root = false;
    Vector3 position, scale;
    float rotation = 0;
    bool operator==(const Placement&) const = default;
  };
  Placement CurrentPlacement() const;

  mutable Ref<Camera> foundCamera_;
  Placement placed_;
};

}  // namespace platform
