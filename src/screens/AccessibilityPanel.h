#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// The accessibility page of the settings popup: its entry button on the settings panel swaps
// the panel for the page, which holds a row per switch (left-handed layout, shapes as well as
// colours, text size, reduced motion) and a way back. The switches are AccessibilitySettings'.
class AccessibilityPanel : public platform::Component {
 public:
  // The settings panel and the accessibility page that replaces it.
  platform::Ref<platform::GameObject> mainPanel, accessPanel;
  platform::Ref<platform::Button> btnOpen, btnBack;
  platform::Ref<platform::Button> btnLeftHanded, btnShapeCues, btnTextSize, btnReducedMotion;
  // The on/off marks of the three switches.
  platform::Ref<platform::Image> imageLeftHanded, imageShapeCues, imageReducedMotion;
  // The text size shown on its button ("125%").
  platform::Ref<platform::Text> textSizeValue;
  // The looks of a switch: index 0 on, index 1 off.
  std::vector<platform::Ref<platform::Image>> looks;

  void OpenPage();
  void ClosePage();
  bool pageOpen() const;

  void Awake() override;
  void OnEnable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("mainPanel", mainPanel);
    v.Field("accessPanel", accessPanel);
    v.Field("btnOpen", btnOpen);
    v.Field("btnBack", btnBack);
    v.Field("btnLeftHanded", btnLeftHanded);
    v.Field("btnShapeCues", btnShapeCues);
    v.Field("btnTextSize", btnTextSize);
    v.Field("btnReducedMotion", btnReducedMotion);
    v.Field("imageLeftHanded", imageLeftHanded);
    v.Field("imageShapeCues", imageShapeCues);
    v.Field("imageReducedMotion", imageReducedMotion);
    v.Field("textSizeValue", textSizeValue);
    v.Field("looks", looks);
  }

 private:
  void ShowSwitches();
  // What the back key did before the page opened (closing the popup), restored when it closes.
  std::function<void()> settingsBack_;
};
