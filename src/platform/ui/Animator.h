#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/AnimatorController.h"

namespace platform {

class GameObject;

// Normal: game time, by the frame. AnimatePhysics: game time, at the end of each fixed step (for
// animators that move physical bodies, such as a level's lifts, so the run does not depend on
// the frame times). UnscaledTime: real time, by the frame.
enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

// Plays an AnimatorController on the objects below it. The frame loop advances it after Update,
// or in the fixed steps in AnimatePhysics mode; a trigger stays set until a transition uses it.
// Update(0) applies the current state's pose at once ("the first pose").
class Animator : public Component {
 public:
  AssetReference controller;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1.0f;

  void SetController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* runtimeController() const { return controller_.get(); }

  // Sets a trigger; triggers no transition of the controller uses are ignored.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;
  // Switches to a state now (its pose applies at the next update).
  void Play(std::string_view state, float normalizedTime = 0);
  // Advances by `deltaTime` seconds, takes the transitions due and applies the pose.
  void Update(float deltaTime);
  using Component::Update;

  // The current state's name on layer 0 ("" before a controller is loaded).
  const std::string& GetCurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view name) const { return GetCurrentStateName() == name; }
  // Seconds into the current state and the fraction of its duration.
  float stateTime() const { return time_; }
  float normalizedTime() const;

  void Awake() override;
  void PreloadAssets() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("controller", controller);
    v.Field("updateMode", updateMode);
    v.Field("speed", speed);
  }

 private:
  struct Base {
    Ref<GameObject> object;
    Vector3 position;
    bool hasRect = false;
    Vector2 anchored;
    Vector3 scale;
    float rotation = 0;
  };
  void EnsureLoaded();
  void Enter(int state, float time);
  void ApplyPose();
  Base& BaseFor(GameObject& object);
  void ApplyCurve(const AnimatorController::Curve& curve, float time);

  std::shared_ptr<const AnimatorController> controller_;
  std::string loaded_;
  int state_ = -1;
  float time_ = 0;
  std::vector<std::string> triggers_;
  std::vector<Base> bases_;
};

}  // namespace platform
