#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/timeline/PlayableDirector.h"

// Watches the first-launch prologue timeline and hands over to the main flow controller once it
// has played to its end. The prologue content may end it earlier (PrologueEndStatic); the end is
// reported once either way.
class Prologue final : public platform::Component {
 public:
  // The timeline player of the prologue.
  platform::Ref<platform::PlayableDirector> director;
  // The end has been reported.
  bool isEnd = false;

  void OnEnable() override { isEnd = false; }
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    platform::Component::Reflect(v);
    v.Field("director", director);
  }
};
