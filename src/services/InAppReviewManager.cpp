/*
 * Fetches a review token ahead of time and spends it on one prompt. Init picks the service and
 * asks for a token, a callback stores the answer in a static, and ShowReview moves it out and
 * launches the prompt. Until that callback has run, ShowReview reports false at once.
 */
#include "services/InAppReviewManager.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/StaticReset.h"

platform::ReviewService* InAppReviewManager::_reviewManager = nullptr;
std::shared_ptr<platform::ReviewToken> InAppReviewManager::_playReviewInfo;

void ResetInAppReviewManagerStatics() { InAppReviewManager::ResetForTest(); }
PLATFORM_STATIC_RESET(ResetInAppReviewManagerStatics);

void InAppReviewManager::ResetForTest() {
  _reviewManager = nullptr;
  _playReviewInfo.reset();
}

void InAppReviewManager::Init() {
  if (!_reviewManager) _reviewManager = &platform::ReviewService::Current();
  RequestReviewFlow();
}

void InAppReviewManager::RequestReviewFlow() {
  // Repeats the lookup in Init so that this can also be called on its own.
  if (!_reviewManager) _reviewManager = &platform::ReviewService::Current();
  _reviewManager->RequestReviewFlow(
      [](std::shared_ptr<platform::ReviewToken> token, int errorCode) {
        // A null token counts as a failure even with code 0, so a failed request leaves the stored
        // token untouched.
        if (errorCode != 0 || !token) {
          platform::Debug::LogWarning("review flow request failed: " + std::to_string(errorCode));
          return;
        }
        _playReviewInfo = std::move(token);
      });
}

void InAppReviewManager::ShowReview(std::function<void(bool)> onComplete) {
  if (!_playReviewInfo || !_reviewManager) {
    if (onComplete) onComplete(false);
    return;
  }
  // Taken now rather than when the prompt ends, so a second call meanwhile cannot reuse it.
  auto token = std::move(_playReviewInfo);
  // The move has already emptied the pointer; this states it outright. Another prompt needs a new
  // RequestReviewFlow first.
  _playReviewInfo.reset();
  _reviewManager->LaunchReviewFlow(token, [onComplete](int errorCode) {
    if (errorCode != 0)
      platform::Debug::LogWarning("review flow failed: " + std::to_string(errorCode));
    if (onComplete) onComplete(errorCode == 0);
  });
}
