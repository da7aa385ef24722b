#include "flow/LevelSessionLink.h"

#include "flow/StandInLevelSession.h"
#include "platform/core/StaticReset.h"

namespace {

std::unique_ptr<LevelSessionLink>& Installed() {
  static std::unique_ptr<LevelSessionLink> session;
  return session;
}

std::function<std::unique_ptr<LevelSessionLink>()>& DefaultFactory() {
  static std::function<std::unique_ptr<LevelSessionLink>()> factory;
  return factory;
}

// A factory that was set survives this, so the next Current() calls it again.
void ResetLevelSessionLink() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetLevelSessionLink);

}  // namespace

LevelSessionLink& LevelSessionLink::Current() {
  auto& session = Installed();
  if (!session && DefaultFactory()) session = DefaultFactory()();
  if (!session) session = std::make_unique<StandInLevelSession>();
  return *session;
}

void LevelSessionLink::SetCurrent(std::unique_ptr<LevelSessionLink> session) {
  Installed() = std::move(session);
}

// Does not replace a session already in the slot.
void LevelSessionLink::SetDefault(std::function<std::unique_ptr<LevelSessionLink>()> factory) {
  DefaultFactory() = std::move(factory);
}
