#pragma once

#include "platform/services/ReviewService.h"

namespace platform {

// Desktop review service: a token is always granted; launching logs a line and answers
// success. Both answer on the next frame.
class DesktopReviewService final : public ReviewService {
 public:
  void RequestReviewFlow(RequestDone done) override;
  void LaunchReviewFlow(std::shared_ptr<ReviewToken> token, LaunchDone done) override;

 private:
  int issued_ = 0;
};

}  // namespace platform
