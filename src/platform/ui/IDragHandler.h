#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that follows a pointer dragged from its UI object (Drag).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
