#pragma once

#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace platform {

// Loads scenes by address: the objects of the current scene (except those kept across loads)
// are destroyed and the scene file's roots are built, at the end of the frame that asked.
class SceneManager {
 public:
  // Queues the load; `sceneLoaded` is raised once the new roots are awake.
  static void LoadScene(std::string_view address);
  // Loads now (boot and tests). Throws LoadError.
  static void LoadSceneNow(std::string_view address);
  static const std::string& activeSceneName();
  static Event<const std::string&>& sceneLoaded();
  static void Reset();
};

}  // namespace platform
