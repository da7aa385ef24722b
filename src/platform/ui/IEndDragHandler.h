#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that follows a pointer dragged from its UI object (EndDrag).
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
