/*
 * Switches the engine from one scene to another and tells listeners. LoadScene queues the switch
 * for the end of the frame and logs failures; LoadSceneNow does it at once and throws. Both work
 * on one shared state, the active address and the loaded event.
 */
#include "platform/assets/SceneManager.h"

#include "platform/assets/AssetStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticReset.h"

namespace platform {

namespace {

struct SceneState {
  std::string active;
  Event<const std::string&> loaded;
};

SceneState& State() {
  static SceneState state;
  return state;
}

void ResetScenes() {
  State().active.clear();
  State().loaded.Clear();
}
PLATFORM_STATIC_RESET(ResetScenes);

}  // namespace

void SceneManager::LoadScene(std::string_view address) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  // The address is copied because the caller's string_view may be gone by the end of the frame.
  engine->AtEndOfFrame([address = std::string(address)] {
    try {
      LoadSceneNow(address);
    } catch (const std::exception& e) {
      Debug::LogError("scene '" + address + "' failed to load: " + e.what());
    }
  });
}

void SceneManager::LoadSceneNow(std::string_view address) {
  Engine* engine = Engine::Current();
  if (!engine) throw LoadError("no engine to load scene '" + std::string(address) + "' into");
  // Build first: a scene that fails to load leaves the current one as it was.
  AssetStore::Instance().LoadJson(address);
  engine->scene().DestroyNonPersistent();
  engine->scene().FlushDestroys();
  // Set before instantiation, so code running while the scene is built already sees the new name.
  State().active = std::string(address);
  AssetStore::Instance().InstantiateScene(address);
  State().loaded.Invoke(State().active);
}

const std::string& SceneManager::activeSceneName() { return State().active; }

Event<const std::string&>& SceneManager::sceneLoaded() { return State().loaded; }

void SceneManager::Reset() { ResetScenes(); }

}  // namespace platform
