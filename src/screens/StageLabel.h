#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

// A text showing a level number ("ETC_32"): the level selected for play, or the furthest
// unlocked one.
class StageLabel : public platform::Component {
 public:
  // The text to fill (the object's own when empty).
  platform::Ref<platform::Text> levelText;
  // True: MainManager.currentLevel; false: PlayerData.LastOpenStage.
  bool isSelectedLevel = false;

  // Every label currently shown.
  static std::vector<StageLabel*> labels;
  // Refreshes every shown label.
  static void OnStageChanged();

  void UpdateLabel();
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("levelText", levelText);
    v.Field("isSelectedLevel", isSelectedLevel);
  }

 private:
  platform::ListenerId localeListener_ = 0;
};
