#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that follows a pointer dragged from its UI object (BeginDrag).
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
