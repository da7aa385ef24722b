#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Button;
class Image;
class Sprite;
class Text;
}  // namespace platform

// One stage button: the level number, the lock / last-open / cleared look, and the stars won
// (as a count filled from the left). A tap on an unlocked level starts it.
class StageCell : public platform::Component {
 public:
  platform::Ref<platform::Text> stageNum;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::Button> btn;
  // Zero-based level index; -1 until configured.
  int levelIndex = -1;
  // Three star images, left to right.
  std::vector<platform::Ref<platform::Image>> star;

  // The filled and empty star pictures, loaded once for all buttons.
  static std::shared_ptr<const platform::Sprite> starOn, starOff;
  // Set while a start is being accepted (cleared 100 ms of real time later).
  static bool isClicked;

  // Shows level `index`.
  void ConfigureCell(int index);
  void OnClick();

  void Awake() override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("stageNum", stageNum);
    v.Field("anim", anim);
    v.Field("btn", btn);
    v.Field("star", star);
  }

  static void ResetStatics();

 private:
  // Waits 100 ms of real time, then clears isClicked (owned by no cell).
  static platform::Coroutine ReleaseClickGuard();
  uint64_t clickListener_ = 0;
};
