/*
 * Registers a static reset that drops every listener of the payout event.
 */
#include "screens/ScreensLink.h"

#include "platform/core/StaticReset.h"

namespace {
void ResetScreensLinkStatics() { ScreensLink::Reset(); }
PLATFORM_STATIC_RESET(ResetScreensLinkStatics);
}  // namespace

void ScreensLink::Reset() { OnItemPayComplete.Clear(); }
