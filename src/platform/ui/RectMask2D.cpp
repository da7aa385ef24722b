/*
 * Registers the mask component, which holds no clipping logic itself.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/assets/ComponentReflection.h"

namespace platform {

PLATFORM_REGISTER_COMPONENT(RectMask2D);

}  // namespace platform
