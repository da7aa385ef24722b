#pragma once

#include "platform/services/ReviewService.h"

namespace platform {

// Desktop review service: a token is always granted; launching logs a line and answers
// kNoReviewDialog, since no dialog is shown. Both answer on the next frame.
class DesktopReviewService final : public ReviewService {
 public:
  static constexpr int kNoReviewDialog = 1;

  void RequestReviewFlow(RequestDone done) override;
  void LaunchReviewFlow(std::shared_ptr<ReviewToken> token, LaunchDone done) override;

 private:
  int issued_ = 0;
};

}  // namespace platform
