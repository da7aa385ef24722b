#pragma once

#include <functional>
#include <memory>

#include "platform/services/ReviewService.h"

// Prepares the platform's in-app review prompt when the tenth level starts and shows it when the
// success screen of that level asks. A prepared token is used at most once.
class InAppReviewManager {
 public:
  // Creates the review client if needed and prepares a token.
  static void Init();
  // Asks the review service for a token; keeps the old one on error.
  static void RequestReviewFlow();
  // Shows the prompt; `onComplete(true)` when it ran without error, false otherwise (at once
  // without a token).
  static void ShowReview(std::function<void(bool)> onComplete);

  static platform::ReviewService* _reviewManager;
  static std::shared_ptr<platform::ReviewToken> _playReviewInfo;

  static void ResetForTest();
};
