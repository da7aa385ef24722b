/*
 * Fills a Text from the string tables, and listens for locale changes only while enabled.
 */
#include "platform/l10n/LocalizedText.h"

#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(LocalizedText);

void LocalizedText::SetEntry(std::string entryKey) {
  key = std::move(entryKey);
  RefreshString();
}

void LocalizedText::SetArguments(std::vector<std::string> args) {
  arguments = std::move(args);
  RefreshString();
}

void LocalizedText::RefreshString() {
  Text* target = text ? text.get() : gameObject().GetComponent<Text>();
  // Without a target or key, the Text keeps what it shows.
  if (!target || key.empty()) return;
  target->SetText(Localization::GetString(table, key, arguments));
}

void LocalizedText::OnEnable() {
  listener_ =
      Localization::OnSelectedLocaleChanged.Add([this](const std::string&) { RefreshString(); });
  // Catches up with locale changes missed while disabled.
  RefreshString();
}

// The listener captures this, so it must go before the component does.
void LocalizedText::OnDisable() { Localization::OnSelectedLocaleChanged.Remove(listener_); }

}  // namespace platform
