/*
 * Keeps the installed page opener in one slot and fills it with the desktop one when it is found
 * empty. A reference from Current ends with the next SetCurrent or reset, as both destroy the
 * object held.
 */
#include "platform/services/WebPageOpener.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopWebPageOpener.h"

namespace platform {

namespace {

std::unique_ptr<WebPageOpener>& Installed() {
  static std::unique_ptr<WebPageOpener> service;
  return service;
}

void ResetWebPageOpener() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetWebPageOpener);

}  // namespace

WebPageOpener& WebPageOpener::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopWebPageOpener>();
  return *service;
}

void WebPageOpener::SetCurrent(std::unique_ptr<WebPageOpener> service) {
  Installed() = std::move(service);
}

}  // namespace platform
