/*
 * Writes a level number into a text and keeps it current while the label is enabled. Enabled
 * labels register themselves in a static list, through which OnStageChanged refreshes them all; a
 * change of language refreshes each label through its own listener.
 */
#include "screens/StageLabel.h"

#include <algorithm>

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "screens/Extensions.h"

PLATFORM_REGISTER_COMPONENT(StageLabel);

std::vector<StageLabel*> StageLabel::labels;

namespace {
void ResetStageLabelStatics() { StageLabel::labels.clear(); }
PLATFORM_STATIC_RESET(ResetStageLabelStatics);
}  // namespace

void StageLabel::OnStageChanged() {
  // Walks a copy, so a label that is enabled or disabled during the refresh cannot invalidate the
  // loop.
  const auto shown = labels;
  for (StageLabel* label : shown) label->UpdateLabel();
}

void StageLabel::UpdateLabel() {
  MainManager* main = MainManager::instance.get();
  if (!main) return;
  platform::Text* text = levelText ? levelText.get() : gameObject().GetComponent<platform::Text>();
  if (!text) return;
  // Both sources count from 0 and the text from 1, so index 6 is shown as 7.
  const int n = isSelectedLevel ? main->currentLevel : main->LastOpenLevel();
  text->SetText(platform::Localization::GetString("ETC_32", {Extensions::DigitText(n + 1)}));
}

void StageLabel::OnEnable() {
  labels.push_back(this);
  localeListener_ = platform::Localization::OnSelectedLocaleChanged.Add(
      [this](const std::string&) { UpdateLabel(); });
  // Catches up with level and language changes that happened while the label was not registered.
  UpdateLabel();
}

void StageLabel::OnDisable() {
  // The list holds raw pointers, so a label must leave it before its object goes away.
  std::erase(labels, this);
  platform::Localization::OnSelectedLocaleChanged.Remove(localeListener_);
}
