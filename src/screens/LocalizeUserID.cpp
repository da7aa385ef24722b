/*
 * Registers a localisation variable during static initialisation, whose getter reads Muid from the
 * profile each time it is called.
 */
#include "screens/LocalizeUserID.h"

#include "platform/l10n/Localization.h"
#include "profile/PlayerData.h"

namespace {
[[maybe_unused]] const bool registered = [] {
  platform::Localization::RegisterVariable(LocalizeUserID::kVariableName,
                                           [] { return LocalizeUserID::GetSourceValue(); });
  return true;
}();
}  // namespace

std::string LocalizeUserID::GetSourceValue() { return PlayerData::Instance().Muid; }
