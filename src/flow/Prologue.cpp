/*
 * Polls the timeline each frame and reports its end to MainManager once per enabling.
 */
#include "flow/Prologue.h"

#include "flow/MainManager.h"
#include "platform/assets/ComponentReflection.h"

PLATFORM_REGISTER_COMPONENT(Prologue);

void Prologue::Update() {
  if (isEnd || !director) return;
  if (director->time() < director->duration()) return;
  isEnd = true;
  MainManager::PrologueEndStatic();
}
