#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

// A text showing the episode of the level selected for play ("MAIN_01").
class EpisodeLabel : public platform::Component {
 public:
  // The text to fill (the object's own when empty).
  platform::Ref<platform::Text> epsodeNum;

  // Every label currently shown.
  static std::vector<EpisodeLabel*> labels;
  // Refreshes every shown label.
  static void OnStageChanged();

  void UpdateLabel();
  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("epsodeNum", epsodeNum);
  }

 private:
  platform::ListenerId localeListener_ = 0;
};
