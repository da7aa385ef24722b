#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants the pointer-up event of the UI object it sits on
// (or of a child without its own handler).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace platform
