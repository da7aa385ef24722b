#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/LanguageItem.h"

// The language list: the entry of the selected language is highlighted, and the highlight
// follows every change of language. The back key goes back to the settings.
class LanguagePopup : public platform::Component {
 public:
  platform::Color selectedColor = LanguageItem::kSelectedColor;
  // The highlighted entry.
  platform::Ref<LanguageItem> lastSelected;

  // Moves the highlight to the entry of `locale`.
  void OnSelectedLocaleChanged(const std::string& locale);

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("selectedColor", selectedColor);
  }

 private:
  void Highlight(const std::string& locale);

  platform::ListenerId localeListener_ = 0;
};
