/*
 * Holds the saved-games service in use, creating the desktop one when the slot is empty, and turns
 * request statuses into text for logs.
 */
#include "platform/services/CloudSavedGames.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopCloudSavedGames.h"

namespace platform {

namespace {

std::unique_ptr<CloudSavedGames>& Installed() {
  static std::unique_ptr<CloudSavedGames> service;
  return service;
}

void ResetCloudSavedGames() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetCloudSavedGames);

}  // namespace

std::string_view SavedGameStatusName(SavedGameStatus status) {
  switch (status) {
    case SavedGameStatus::Success:
      return "Success";
    case SavedGameStatus::AuthenticationError:
      return "AuthenticationError";
    case SavedGameStatus::BadInputError:
      return "BadInputError";
    case SavedGameStatus::InternalError:
      return "InternalError";
  }
  // Reached only by a value outside the enumerators, such as a cast from 7; having no default case
  // lets compilers warn when a new status lacks a name here.
  return "?";
}

CloudSavedGames& CloudSavedGames::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopCloudSavedGames>();
  return *service;
}

void CloudSavedGames::SetCurrent(std::unique_ptr<CloudSavedGames> service) {
  Installed() = std::move(service);
}

}  // namespace platform
