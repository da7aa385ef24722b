#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// One entry of the language list: selecting it makes `locale` the game's language. Its label
// shows the language's own name in that language's script and font.
class LanguageItem : public platform::Component {
 public:
  // The highlight of the selected entry: red 1, green 0.8509805, blue 0.2509804 (255, 217, 64).
  static constexpr platform::Color kSelectedColor{1.0f, 0.8509805f, 0.2509804f, 1.0f};

  // The locale code this entry selects.
  std::string locale;
  platform::Ref<platform::Button> selectBtn;
  platform::Ref<platform::Image> imgBg;
  // The language's name (filled from the locale list).
  platform::Ref<platform::Text> label;

  void OnSelect();

  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("locale", locale);
    v.Field("selectBtn", selectBtn);
    v.Field("imgBg", imgBg);
    v.Field("label", label);
  }
};
