#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

// The pause popup: the run's timelines stand still while it is shown; it switches music and
// sound effects and offers retry and the way home (after a question).
class PausePopup : public platform::Component {
 public:
  platform::Ref<platform::Button> btnBgm, btnSfx;
  platform::Ref<platform::Image> imageBgm, imageSfx;
  // The looks of each switch: index 0 on, index 1 off.
  std::vector<platform::Ref<platform::Image>> iconBgm, iconSfx;
  // The buttons wired to OnRetry, OpenQuit and closing the popup.
  platform::Ref<platform::Button> btnRetry, btnQuit, btnResume;

  void OnBgm();
  void OnSfx();
  void OnRetry();
  void OpenQuit();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("btnBgm", btnBgm);
    v.Field("btnSfx", btnSfx);
    v.Field("imageBgm", imageBgm);
    v.Field("imageSfx", imageSfx);
    v.Field("iconBgm", iconBgm);
    v.Field("iconSfx", iconSfx);
    v.Field("btnRetry", btnRetry);
    v.Field("btnQuit", btnQuit);
    v.Field("btnResume", btnResume);
  }

 private:
  void ShowSwitches();
};
