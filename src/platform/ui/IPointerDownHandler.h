#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants the pointer-down event of the UI object it sits on
// (or of a child without its own handler).
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace platform
