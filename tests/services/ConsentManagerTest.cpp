/*
 * Drives ConsentManager through its asynchronous steps with a recording service that answers only
 * when the test tells it to. Init asks for an update, a good answer with a form available loads
 * the form, ShowRequired or Show displays it, and a dismissal without an error loads the next one.
 * The static flag isLoading ties the steps together: it is true while an answer is awaited or a
 * form is on screen, and an error at any step clears it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Settings.h"
#include "platform/services/RecordingConsentService.h"
#include "services/ConsentManager.h"
#include "support/Harness.h"

namespace {

using platform::ConsentStatus;
using platform::RecordingConsentService;

// The members, Harness included, are built before SetUp runs, so the fake is installed on top of
// whatever the Harness sets up. ConsentService takes the ownership, and consent is only a borrowed
// pointer for giving answers and reading counts.
class ConsentManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<RecordingConsentService>();
    consent = fake.get();
    platform::ConsentService::SetCurrent(std::move(fake));
    // Keeps warnings and anything more severe. Each line is copied into a string because a
    // string_view does not own its text.
    platform::Debug::SetListener([this](platform::Debug::Level level, std::string_view line) {
      if (level >= platform::Debug::Level::Warning) warnings.emplace_back(line);
    });
  }
  // The listener captures this, so it has to be removed before the fixture is destroyed.
  void TearDown() override { platform::Debug::SetListener(nullptr); }

  testing_support::Harness h;
  RecordingConsentService* consent = nullptr;
  std::vector<std::string> warnings;
};

TEST_F(ConsentManagerTest, LoadingFromProgramStartUntilTheUpdateAnswers) {
  // The flag is already true before Init, so code waiting on it does not run ahead of the first
  // request.
  EXPECT_TRUE(ConsentManager::isLoading);
  platform::Settings::Set("test_devices", nlohmann::json::array({"HASH1", "HASH2"}));
  ConsentManager::Instance().Init();
  ASSERT_EQ(consent->updates.size(), 1u);
  EXPECT_FALSE(consent->updates[0].tagForUnderAgeOfConsent);
  EXPECT_TRUE(consent->updates[0].debugGeographyEea) << "the shipped setting";
  EXPECT_EQ(consent->updates[0].testDeviceHashedIds, (std::vector<std::string>{"HASH1", "HASH2"}));
  EXPECT_TRUE(ConsentManager::isLoading);
  consent->AnswerUpdate();
  EXPECT_FALSE(ConsentManager::isLoading);
}

TEST_F(ConsentManagerTest, NoFormAvailableShowsNothingAndHidesThePrivacyButton) {
  consent->formAvailable = false;
  auto& manager = ConsentManager::Instance();
  manager.Init();
  consent->AnswerUpdate();
  EXPECT_EQ(consent->loads, 0);
  EXPECT_FALSE(manager.canShow());
  // With no form loaded both calls do nothing. They must also leave isLoading false, or whoever
  // waits for it would never continue.
  manager.ShowRequired();
  manager.Show();
  EXPECT_FALSE(ConsentManager::isLoading);
  EXPECT_EQ(consent->shows, 0);
}

TEST_F(ConsentManagerTest, RequiredFormIsShownAndAFreshOneLoadedAfterDismissal) {
  consent->formAvailable = true;
  consent->status = ConsentStatus::Required;
  auto& manager = ConsentManager::Instance();
  manager.Init();
  // The good answer starts the load by itself, so the flag is still true after this call.
  consent->AnswerUpdate();
  EXPECT_TRUE(ConsentManager::isLoading) << "busy while the form loads";
  consent->AnswerLoad();
  EXPECT_FALSE(ConsentManager::isLoading);
  EXPECT_TRUE(manager.canShow());

  manager.ShowRequired();
  EXPECT_EQ(consent->shows, 1);
  EXPECT_TRUE(ConsentManager::isLoading);
  consent->Dismiss();
  // One load came from the update and one from the dismissal, so the next display gets a new form.
  EXPECT_EQ(consent->loads, 2);
  EXPECT_TRUE(ConsentManager::isLoading) << "busy until the fresh form has loaded";
  consent->AnswerLoad();
  EXPECT_FALSE(ConsentManager::isLoading);
  EXPECT_TRUE(manager.canShow());

  // The privacy button shows it again, required or not.
  consent->status = ConsentStatus::Obtained;
  // With the status Obtained, ShowRequired leaves the count at 1. Show ignores the status and
  // raises it to 2.
  manager.ShowRequired();
  EXPECT_EQ(consent->shows, 1);
  EXPECT_FALSE(ConsentManager::isLoading);
  manager.Show();
  EXPECT_EQ(consent->shows, 2);
  EXPECT_TRUE(ConsentManager::isLoading);
}

// Every failure of the service is logged and ends the busy state.
TEST_F(ConsentManagerTest, ServiceErrorsEndTheBusyStateAndAreLogged) {
  consent->formAvailable = true;
  consent->status = ConsentStatus::Required;
  auto& manager = ConsentManager::Instance();

  manager.Init();
  consent->AnswerUpdate("network down");
  EXPECT_FALSE(ConsentManager::isLoading);
  EXPECT_EQ(consent->loads, 0);

  // Init may be called again on the same instance after a failure and starts over with a new
  // update request.
  manager.Init();
  consent->AnswerUpdate();
  consent->AnswerLoad("no form");
  EXPECT_FALSE(ConsentManager::isLoading);
  EXPECT_FALSE(manager.canShow());

  manager.Init();
  consent->AnswerUpdate();
  consent->AnswerLoad();
  manager.ShowRequired();
  consent->Dismiss("form crashed");
  EXPECT_FALSE(ConsentManager::isLoading);
  // The failed update loaded nothing and the two later Init calls loaded once each, which makes 2.
  // A third load would mean the failed display had asked for another form.
  EXPECT_EQ(consent->loads, 2) << "no fresh form after a failed display";

  // One warning per failure, in the order they happened. Any other warning logged during the test
  // would break this count too.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("network down"), std::string::npos);
  EXPECT_NE(warnings[1].find("no form"), std::string::npos);
  EXPECT_NE(warnings[2].find("form crashed"), std::string::npos);
}

}  // namespace
