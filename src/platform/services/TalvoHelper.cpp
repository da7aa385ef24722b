/*
 * Keeps the installed plug-in, built on demand as the desktop one, beside a counter that tells
 * callers when it was replaced.
 */
#include "platform/services/TalvoHelper.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopTalvoHelper.h"

namespace platform {

namespace {

std::unique_ptr<TalvoHelper>& Installed() {
  static std::unique_ptr<TalvoHelper> helper;
  return helper;
}

unsigned& InstalledGeneration() {
  static unsigned generation = 0;
  return generation;
}

void ResetTalvoHelper() {
  Installed().reset();
  // A reset counts as a change too, since the next Current call builds a new object.
  ++InstalledGeneration();
}
PLATFORM_STATIC_RESET(ResetTalvoHelper);

}  // namespace

TalvoHelper& TalvoHelper::Current() {
  auto& helper = Installed();
  if (!helper) helper = std::make_unique<DesktopTalvoHelper>();
  return *helper;
}

void TalvoHelper::SetCurrent(std::unique_ptr<TalvoHelper> helper) {
  Installed() = std::move(helper);
  ++InstalledGeneration();
}

unsigned TalvoHelper::Generation() { return InstalledGeneration(); }

}  // namespace platform
