/*
 * Ticks the scene's directors once per fixed step, from a list of handles taken before the first
 * one runs.
 */
#include "platform/timeline/TimelineSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/timeline/PlayableDirector.h"

namespace platform {

namespace {
[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    100, [](Engine& engine) { return std::make_unique<TimelineSystem>(engine.scene()); });
}  // namespace

void TimelineSystem::OnFixedAnimate() { Step(Time::fixedDeltaTime()); }

void TimelineSystem::Step(double seconds) {
  // Handles, because receivers may deactivate or destroy other directors.
  std::vector<Ref<PlayableDirector>> directors;
  for (auto* d : scene_.FindObjectsOfType<PlayableDirector>())
    if (d->enabled()) directors.emplace_back(d);
  // An earlier Tick may have destroyed or disabled this director, so the handle and its state are
  // checked again just before its turn.
  for (auto& ref : directors)
    if (PlayableDirector* d = ref.get(); d && d->isActiveAndEnabled()) d->Tick(seconds);
}

}  // namespace platform
