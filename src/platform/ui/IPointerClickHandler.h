#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants the pointer-click event of the UI object it sits on
// (or of a child without its own handler).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace platform
