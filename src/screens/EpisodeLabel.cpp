/*
 * Fills a text with the episode number of MainManager's current level. Enabled labels add
 * themselves to a static list and listen for locale changes, so OnStageChanged can refresh them
 * together; disabling undoes both.
 */
#include "screens/EpisodeLabel.h"

#include <algorithm>

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"
#include "screens/Extensions.h"

PLATFORM_REGISTER_COMPONENT(EpisodeLabel);

std::vector<EpisodeLabel*> EpisodeLabel::labels;

namespace {
void ResetEpisodeLabelStatics() { EpisodeLabel::labels.clear(); }
PLATFORM_STATIC_RESET(ResetEpisodeLabelStatics);
}  // namespace

void EpisodeLabel::OnStageChanged() {
  // Loops over a copy, so a label that joins or leaves the list during an update cannot invalidate
  // the iteration.
  const auto shown = labels;
  for (EpisodeLabel* label : shown) label->UpdateLabel();
}

void EpisodeLabel::UpdateLabel() {
  MainManager* main = MainManager::instance.get();
  if (!main) return;
  platform::Text* text = epsodeNum ? epsodeNum.get() : gameObject().GetComponent<platform::Text>();
  if (!text) return;
  // Ten levels make an episode and numbering starts at 1: currentLevel 23 gives 23 / 10 + 1 = 3.
  text->SetText(platform::Localization::GetString(
      "MAIN_01", {Extensions::DigitText(main->currentLevel / 10 + 1)}));
}

void EpisodeLabel::OnEnable() {
  labels.push_back(this);
  localeListener_ = platform::Localization::OnSelectedLocaleChanged.Add(
      [this](const std::string&) { UpdateLabel(); });
  UpdateLabel();
}

void EpisodeLabel::OnDisable() {
  std::erase(labels, this);
  platform::Localization::OnSelectedLocaleChanged.Remove(localeListener_);
}
