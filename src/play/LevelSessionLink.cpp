/*
 * Holds the one installed session in a lazily built static slot, which a static reset empties.
 */
#include "play/LevelSessionLink.h"

#include "platform/core/StaticReset.h"
#include "play/LevelManagerSession.h"

namespace {

std::unique_ptr<LevelSessionLink>& Installed() {
  static std::unique_ptr<LevelSessionLink> session;
  return session;
}

void ResetLevelSessionLink() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetLevelSessionLink);

}  // namespace

LevelSessionLink& LevelSessionLink::Current() {
  auto& session = Installed();
  // Fills the slot on first use, after a reset or after SetCurrent(nullptr).
  if (!session) session = std::make_unique<LevelManagerSession>();
  return *session;
}

void LevelSessionLink::SetCurrent(std::unique_ptr<LevelSessionLink> session) {
  // Destroys the previous session, so references obtained from Current must not be kept across
  // this call.
  Installed() = std::move(session);
}
