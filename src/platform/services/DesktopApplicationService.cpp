/*
 * Forwards a quit to the current engine; without one, nothing happens.
 */
#include "platform/services/DesktopApplicationService.h"

#include "platform/core/Engine.h"

namespace platform {

void DesktopApplicationService::Quit() {
  if (Engine* engine = Engine::Current()) engine->Quit();
}

}  // namespace platform
