#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}  // namespace platform

// The settings' "try a code": plays the solution code on the clipboard (SolutionCode) on its
// level's ready screen, the stroke drawn by itself, for a level the player has opened; says why
// not in a notice otherwise (back to the settings after it).
class CodeEntry : public platform::Component {
 public:
  platform::Ref<platform::Button> btnTryCode;

  // Reads the clipboard and plays its code, or says why not; true when it plays.
  bool OnTryCode();

  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    Component::Reflect(v);
    v.Field("btnTryCode", btnTryCode);
  }

 private:
  void Say(const char* key);
};
