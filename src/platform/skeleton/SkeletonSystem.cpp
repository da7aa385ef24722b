#include "platform/skeleton/SkeletonSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/skeleton/BoneFollower.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace platform {

namespace {
// After the timeline system (order 100), before cameras and rendering.
[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    110, [](Engine& engine) { return std::make_unique<SkeletonSystem>(engine.scene()); });
}  // namespace

void SkeletonSystem::OnFixedAnimate() { Step(Time::fixedDeltaTime()); }

void SkeletonSystem::Step(float seconds) {
  // Handles, because completion listeners may destroy or deactivate figures.
  std::vector<Ref<SkeletonAnimation>> figures;
  for (auto* s : scene_.FindObjectsOfType<SkeletonAnimation>())
    if (s->enabled()) figures.emplace_back(s);
  for (auto& f : figures)
    if (SkeletonAnimation* s = f.get(); s && s->isActiveAndEnabled()) s->UpdateAnimation(seconds);
  for (auto* follower : scene_.FindObjectsOfType<BoneFollower>())
    if (follower->enabled()) follower->Follow();
}

}  // namespace platform
