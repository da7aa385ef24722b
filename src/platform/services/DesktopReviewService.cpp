#include "platform/services/DesktopReviewService.h"

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"

namespace platform {

void DesktopReviewService::RequestReviewFlow(RequestDone done) {
  auto token =
      std::make_shared<ReviewToken>(ReviewToken{"desktop-review-" + std::to_string(++issued_)});
  MainThread::Post([token, done] { done(token, 0); });
}

void DesktopReviewService::LaunchReviewFlow(std::shared_ptr<ReviewToken> token, LaunchDone done) {
  Debug::Log("in-app review requested (" + (token ? token->id : std::string("no token")) +
             "); the desktop has no review dialog");
  // Nothing was shown, so the answer is not a success: a caller waiting for the dialog to close
  // goes on at once instead of waiting for a second tap.
  MainThread::Post([done] { done(kNoReviewDialog); });
}

}  // namespace platform
