/*
 * Highlights the entry of the selected language. OnEnable subscribes to locale changes and marks
 * the current locale; a change then whitens the remembered entry and highlights the new one.
 */
#include "screens/LanguagePopup.h"

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Image.h"

PLATFORM_REGISTER_COMPONENT(LanguagePopup);

void LanguagePopup::OnEnable() {
  localeListener_ = platform::Localization::OnSelectedLocaleChanged.Add(
      [this](const std::string& locale) { OnSelectedLocaleChanged(locale); });
  Highlight(platform::Localization::SelectedLocaleCode());
  MainManager::pressBack = [] {
    if (MainManager::instance) MainManager::instance->OpenPopup(Popup::Setting);
  };
}

void LanguagePopup::OnDisable() {
  platform::Localization::OnSelectedLocaleChanged.Remove(localeListener_);
  localeListener_ = 0;
}

void LanguagePopup::OnSelectedLocaleChanged(const std::string& locale) {
  // Whitened before Highlight overwrites lastSelected; the other order would whiten the new entry.
  if (lastSelected && lastSelected->imgBg) lastSelected->imgBg->color = platform::Color::White();
  Highlight(locale);
}

void LanguagePopup::Highlight(const std::string& locale) {
  // The first entry with a matching code wins; without a match lastSelected keeps its old value.
  for (LanguageItem* item : gameObject().GetComponentsInChildren<LanguageItem>(true)) {
    if (item->locale != locale) continue;
    if (item->imgBg) item->imgBg->color = selectedColor;
    lastSelected = item;
    return;
  }
}
