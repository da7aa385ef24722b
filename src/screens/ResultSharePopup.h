#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace platform {
class Animator;
class Camera;
class UILineRenderer;
}  // namespace platform

// The picture shared from the success screen: an off-screen composition in the level world
// with its own camera, framed on the character and the level's line, showing the stroke the
// player drew and the stars won. On its first frame it lays itself out and, after that frame's
// layout, renders itself once, saves the picture as a PNG and hands it with the invitation to
// the share sheet. Only its own camera draws it (its objects sit on a layer the main camera
// leaves out).
class ResultSharePopup : public platform::Component {
 public:
  // Renders the composition (orthographic).
  platform::Ref<platform::Camera> shareCam;
  // Three star animators (triggers "on" and "off").
  std::vector<platform::Ref<platform::Animator>> starAnim;
  // Redraws the player's stroke (stroke space points; rotated a quarter turn in the prefab, so
  // the stroke's y runs along the popup's x axis).
  platform::Ref<platform::UILineRenderer> m_LineRenderer_history;
  // Scene paths of the level's line (its y anchors the frame) and of the character (its x
  // centres the frame).
  std::string linePath = "Ingame/Line";
  std::string playerPath = "Ingame/Player";
  // Capture on the next late update.
  bool isCapture = false;
  // Re-frame the camera on the next late update.
  bool isTest = false;

  // Raised after every capture that reached the share sheet, with the place the platform says
  // the picture can be found (empty when it names none).
  static platform::Event<const std::filesystem::path&> onShared;

  // The off-screen image for a screen of w x h pixels: at most 1024 on the longer side.
  struct ImageSize {
    int width = 0, height = 0;
  };
  static ImageSize CaptureSize(int screenWidth, int screenHeight);
  // The 9:16 picture cut from an image of w x h pixels, centred, x and y from the top-left.
  // A band that would be taller than the image takes its full height and a 9:16 width instead.
  struct CropRect {
    float x = 0, y = 0;
    int width = 0, height = 0;
  };
  static CropRect CaptureCrop(int imageWidth, int imageHeight);
  // The scale that fits the stroke (its bounds always include the origin) into 230 x 550
  // canvas units, and the bounds' centre.
  struct StrokeFit {
    float scale = 1;
    platform::Vector2 center;
  };
  static StrokeFit FitStroke(const std::vector<platform::Vector2>& points);

  // The picture's file: the persistent data folder + "/ScreenshotSave.png".
  static std::filesystem::path PicturePath();

  // Frames the composition: the camera's size from the screen's aspect, the popup on the
  // character's x and above the level's line.
  void CamFix();
  // Scales and centres the stroke in its 230 x 550 box.
  void WeaponFix();
  void TestFix() { isTest = true; }
  // Renders, saves and shares; clears ResultSuccessPopup.isShareActive whatever happens.
  void Capture();

  void Start() override;
  void LateUpdate() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("shareCam", shareCam);
    v.Field("starAnim", starAnim);
    v.Field("m_LineRenderer_history", m_LineRenderer_history);
    v.Field("linePath", linePath);
    v.Field("playerPath", playerPath);
  }

  static void ResetStatics() { onShared.Clear(); }

 private:
  // Renders, saves and shares; false (with a log line) when a step failed.
  bool CaptureAndShare();
};
