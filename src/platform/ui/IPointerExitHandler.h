#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants the pointer-exit event of the UI object it sits on
// (or of a child without its own handler).
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace platform
