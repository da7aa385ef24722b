/*
 * Registers CharacterPlaceholder with the platform's component reflection from static scope.
 */
#include "support/CharacterPlaceholder.h"

#include "platform/assets/ComponentReflection.h"

PLATFORM_REGISTER_COMPONENT(CharacterPlaceholder);
