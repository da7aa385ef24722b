/*
 * Answers queued review requests and launches oldest first; an answer with nothing pending has no
 * effect.
 */
#include "platform/services/RecordingReviewService.h"

#include <string>

namespace platform {

void RecordingReviewService::AnswerRequest(int errorCode) {
  if (pendingRequests.empty()) return;
  auto done = std::move(pendingRequests.front());
  pendingRequests.erase(pendingRequests.begin());
  if (errorCode != 0)
    done(nullptr, errorCode);
  else
    done(std::make_shared<ReviewToken>(ReviewToken{"token-" + std::to_string(++issued)}), 0);
}

void RecordingReviewService::AnswerLaunch(int errorCode) {
  if (pendingLaunches.empty()) return;
  auto done = std::move(pendingLaunches.front());
  pendingLaunches.erase(pendingLaunches.begin());
  done(errorCode);
}

}  // namespace platform
