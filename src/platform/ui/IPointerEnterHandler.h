#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants the pointer-enter event of the UI object it sits on
// (or of a child without its own handler).
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace platform
