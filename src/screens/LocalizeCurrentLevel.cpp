/*
 * Registers a localisation variable during static initialisation; its getter asks MainManager for
 * the last open level and falls back to the profile when there is no manager.
 */
#include "screens/LocalizeCurrentLevel.h"

#include "flow/MainManager.h"
#include "platform/l10n/Localization.h"
#include "profile/PlayerData.h"

namespace {
[[maybe_unused]] const bool registered = [] {
  platform::Localization::RegisterVariable(LocalizeCurrentLevel::kVariableName,
                                           [] { return LocalizeCurrentLevel::GetValue(); });
  return true;
}();
}  // namespace

int LocalizeCurrentLevel::GetSourceValue() {
  if (MainManager* main = MainManager::instance.get()) return main->LastOpenLevel();
  return PlayerData::Instance().LastOpenStage;
}
