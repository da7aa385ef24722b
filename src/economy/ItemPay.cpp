/*
 * Hooks the clearing of payout listeners into the platform's static reset.
 */
#include "economy/ItemPay.h"

#include "platform/core/StaticReset.h"

namespace {
void ResetItemPayStatics() { ItemPay::Reset(); }
PLATFORM_STATIC_RESET(ResetItemPayStatics);
}  // namespace
