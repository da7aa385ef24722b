/*
 * Builds an effect template on first need and clones it for each hit. The template and the failure
 * flag are static, so all callers share one load attempt until Reset clears both.
 */
#include "play/WallHitParticle.h"

#include <exception>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneApi.h"
#include "platform/core/StaticReset.h"

void WallHitParticle::Init() {
  if (wallHitEffect || failed_) return;
  try {
    wallHitEffect = platform::AssetStore::Instance().BuildPrefab(kAddress);
  } catch (const std::exception& e) {
    // Remembered so that later hits neither repeat the blocking load nor log the error again.
    failed_ = true;
    platform::Debug::LogError(std::string("wall-hit effect could not be loaded: ") + e.what());
  }
}

platform::GameObject* WallHitParticle::Spawn(platform::Transform* root, platform::Vector2 pos) {
  Init();
  if (!wallHitEffect) return nullptr;
  platform::GameObject* effect = platform::Instantiate(*wallHitEffect, root);
  if (!effect) return nullptr;
  effect->transform().setPosition({pos.x, pos.y, 0});
  effect->transform().setRotation(0);
  return effect;
}

void WallHitParticle::Reset() {
  wallHitEffect.reset();
  // Cleared along with the template, so the next Init tries to load again even after a failure.
  failed_ = false;
}

namespace {
void ResetWallHitParticle() { WallHitParticle::Reset(); }
}  // namespace
PLATFORM_STATIC_RESET(ResetWallHitParticle);
