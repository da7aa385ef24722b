#pragma once

#include <vector>

#include "platform/services/ReviewService.h"

namespace platform {

// Test stand-in for the review service: requests and launches wait until the test answers them.
class RecordingReviewService final : public ReviewService {
 public:
  void RequestReviewFlow(RequestDone done) override { pendingRequests.push_back(std::move(done)); }
  void LaunchReviewFlow(std::shared_ptr<ReviewToken> token, LaunchDone done) override {
    launched.push_back(std::move(token));
    pendingLaunches.push_back(std::move(done));
  }

  // Answers the oldest request with a fresh token (errorCode 0) or with the error.
  void AnswerRequest(int errorCode = 0);
  // Answers the oldest launch.
  void AnswerLaunch(int errorCode = 0);

  std::vector<RequestDone> pendingRequests;
  std::vector<LaunchDone> pendingLaunches;
  std::vector<std::shared_ptr<ReviewToken>> launched;
  int issued = 0;
};

}  // namespace platform
