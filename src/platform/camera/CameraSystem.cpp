/*
 * Registers a factory for itself with the engine at static initialisation. Each step gathers the
 * active virtual cameras once, updates them all, and only then hands the same list to the active
 * brains, so that a brain reads this step's states.
 */
#include "platform/camera/CameraSystem.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
[[maybe_unused]] const bool registered = EngineSystemRegistry::Register(
    100, [](Engine& engine) { return std::make_unique<CameraSystem>(engine.scene()); });
}  // namespace

void CameraSystem::OnCameras() { Step(Time::deltaTime()); }

void CameraSystem::Step(float seconds) {
  std::vector<VirtualCamera*> cameras;
  for (auto* c : scene_.FindObjectsOfType<VirtualCamera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  for (auto* c : cameras) c->UpdateCameraState(seconds);
  for (auto* brain : scene_.FindObjectsOfType<CameraBrain>())
    if (brain->isActiveAndEnabled()) brain->ManualUpdate(cameras, seconds);
}

}  // namespace platform
