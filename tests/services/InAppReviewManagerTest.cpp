/*
 * Follows the review token of InAppReviewManager from request to use. Init requests a token, a
 * good answer stores it in _playReviewInfo, and ShowReview spends it on one prompt whose end
 * triggers the callback. The recording service holds back both answers until the test gives them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/services/RecordingReviewService.h"
#include "services/InAppReviewManager.h"
#include "support/Harness.h"

namespace {

using platform::RecordingReviewService;

class InAppReviewManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<RecordingReviewService>();
    review = fake.get();
    platform::ReviewService::SetCurrent(std::move(fake));
  }
  // Calls ShowReview and returns what it called back with so far.
  std::optional<bool> Show() {
    // Clears the answer of an earlier call, so an empty result means the callback has not run yet.
    // It may still fill in later, from AnswerLaunch.
    result.reset();
    InAppReviewManager::ShowReview([this](bool ok) { result = ok; });
    return result;
  }

  testing_support::Harness h;
  RecordingReviewService* review = nullptr;
  std::optional<bool> result;
};

TEST_F(InAppReviewManagerTest, WithoutATokenTheCallbackGetsFalseAtOnce) {
  EXPECT_EQ(Show(), false);
  InAppReviewManager::Init();
  EXPECT_EQ(Show(), false) << "a request still under way is not a token";
  EXPECT_TRUE(review->launched.empty());
}

TEST_F(InAppReviewManagerTest, ATokenIsUsedOnce) {
  InAppReviewManager::Init();
  review->AnswerRequest();
  EXPECT_EQ(Show(), std::nullopt) << "waits for the prompt to end";
  ASSERT_EQ(review->launched.size(), 1u);
  EXPECT_EQ(review->launched[0]->id, "token-1");
  review->AnswerLaunch();
  EXPECT_EQ(result, true);
  EXPECT_EQ(Show(), false) << "the token is gone";
  EXPECT_EQ(review->launched.size(), 1u);
}

TEST_F(InAppReviewManagerTest, ErrorsGiveFalseAndARequestErrorKeepsTheOldToken) {
  InAppReviewManager::Init();
  review->AnswerRequest();
  // The second request fails while token-1 is stored, and that token must survive.
  InAppReviewManager::RequestReviewFlow();
  review->AnswerRequest(-2);
  ASSERT_NE(InAppReviewManager::_playReviewInfo, nullptr);
  EXPECT_EQ(InAppReviewManager::_playReviewInfo->id, "token-1");

  Show();
  // A failed launch reports false, yet the token is used up all the same.
  review->AnswerLaunch(-100);
  EXPECT_EQ(result, false);
  EXPECT_EQ(InAppReviewManager::_playReviewInfo, nullptr);
}

}  // namespace
