#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A prepared in-app review: the platform's token for one prompt.
struct ReviewToken {
  std::string id;
};

// The platform's in-app review service. Error codes are 0 for none. Callbacks arrive on the
// main thread.
class ReviewService {
 public:
  using RequestDone = std::function<void(std::shared_ptr<ReviewToken> token, int errorCode)>;
  using LaunchDone = std::function<void(int errorCode)>;

  virtual ~ReviewService() = default;
  // Prepares a review prompt: a token, or nothing and an error code.
  virtual void RequestReviewFlow(RequestDone done) = 0;
  // Shows the prompt of a token; whether the player actually sees it is the platform's choice.
  virtual void LaunchReviewFlow(std::shared_ptr<ReviewToken> token, LaunchDone done) = 0;

  static ReviewService& Current();
  // Installs a service (nullptr brings back the desktop one).
  static void SetCurrent(std::unique_ptr<ReviewService> service);
};

}  // namespace platform
