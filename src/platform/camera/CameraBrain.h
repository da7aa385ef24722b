#pragma once

#include <string>
#include <vector>

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class VirtualCamera;

// Sits on the rendering camera's object and shows the live virtual camera: the active one with
// the highest priority (on a tie, the one enabled last). When the live camera changes it cuts,
// or blends over `defaultBlend` seconds, or over the seconds of the first entry of
// `customBlends` naming the two cameras. Each update moves its object to the result and sets
// the orthographic size of the Camera on it.
class CameraBrain : public Component {
 public:
  // A blend for one change of live camera, by the cameras' object names ("*" is any camera).
  struct Blend {
    std::string from;
    std::string to;
    float seconds = 0;  // of an ease-in-out blend; 0 cuts

    template <class V>
    void Reflect(V& v) {
      v.Field("from", from);
      v.Field("to", to);
      v.Field("seconds", seconds);
    }
  };

  // Every change of live camera cuts, whatever the blends say (the player asked for less
  // motion). Default false.
  static inline bool cutsOnly = false;

  // Seconds of an ease-in-out blend between cameras; 0 cuts.
  float defaultBlend = 0;
  // Blends that replace the default one for the changes they name; the first match counts.
  std::vector<Blend> customBlends;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("defaultBlend", defaultBlend);
    v.Field("customBlends", customBlends);
  }

  // Seconds of the blend from `from` (nullptr: none was live) to `to` (0 when cutsOnly).
  float BlendSeconds(const VirtualCamera* from, const VirtualCamera& to) const;

  // nullptr when no virtual camera is active.
  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  const CameraState& outputState() const { return output_; }
  bool isBlending() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
  bool hasOutput() const { return hasOutput_; }

  // Picks the live camera among `cameras` and updates the output (the frame loop calls it
  // after the virtual cameras updated).
  void ManualUpdate(const std::vector<VirtualCamera*>& cameras, float deltaTime);

  // The live camera's choice among `cameras` (highest priority, latest enabled on a tie).
  static VirtualCamera* ChooseLive(const std::vector<VirtualCamera*>& cameras);

 private:
  Ref<VirtualCamera> live_;
  CameraState output_;
  CameraState blendFrom_;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
  bool hasOutput_ = false;
};

}  // namespace platform
