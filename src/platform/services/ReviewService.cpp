/*
 * Owns the review service the program uses and lends it out by reference, creating the desktop one
 * when none is installed.
 */
#include "platform/services/ReviewService.h"

#include "platform/core/StaticReset.h"
#include "platform/services/DesktopReviewService.h"

namespace platform {

namespace {

std::unique_ptr<ReviewService>& Installed() {
  static std::unique_ptr<ReviewService> service;
  return service;
}

void ResetReviewService() { Installed().reset(); }
PLATFORM_STATIC_RESET(ResetReviewService);

}  // namespace

ReviewService& ReviewService::Current() {
  auto& service = Installed();
  if (!service) service = std::make_unique<DesktopReviewService>();
  return *service;
}

void ReviewService::SetCurrent(std::unique_ptr<ReviewService> service) {
  // Passing nullptr only empties the slot; the desktop service is built at the next Current().
  Installed() = std::move(service);
}

}  // namespace platform
