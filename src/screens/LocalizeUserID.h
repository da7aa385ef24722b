#pragma once

#include <string>

// The text variable "userID" of localised strings: the player's anonymous id (PlayerData.Muid),
// so a text such as "ID: {userID}" shows it in every language.
class LocalizeUserID {
 public:
  static constexpr const char* kVariableName = "userID";
  static std::string GetSourceValue();
};
