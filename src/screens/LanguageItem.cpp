/*
 * Ties one language entry to the localisation service: waking wires the button and labels the
 * entry from the locale's record, and a click selects that locale.
 */
#include "screens/LanguageItem.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

PLATFORM_REGISTER_COMPONENT(LanguageItem);

void LanguageItem::Awake() {
  if (selectBtn) selectBtn->onClick.Add([this] { OnSelect(); });
  const platform::Locale* offered = platform::Localization::FindLocale(locale);
  // When FindLocale gives null, the label keeps the text and font it had.
  if (label && offered) {
    label->SetText(offered->name);
    // The name is written in its own script whatever language is selected.
    if (!offered->font.empty()) label->font = offered->font;
  }
}

void LanguageItem::OnSelect() {
  platform::Localization::SetSelectedLocale(locale);
  if (imgBg) imgBg->color = kSelectedColor;
}
