/*
 * Lets a test play out rewarded advertisements step by step: loads queue up until they are
 * answered in order, and a shown advertisement waits for the call that ends it. The reward
 * callback is held from Show until that call either runs or drops it.
 */
#include "platform/services/ScriptedAdsService.h"

#include <utility>

namespace platform {

void ScriptedAdsService::Ad::Show(std::function<void()> userEarnedReward) {
  ++shows;
  pendingReward = std::move(userEarnedReward);
  if (onFullScreenContentOpened) onFullScreenContentOpened();
}

void ScriptedAdsService::Ad::WatchToEnd() {
  // Emptied before it runs, so a second call pays no second reward; the reward comes before the
  // closed callback.
  if (auto reward = std::exchange(pendingReward, nullptr)) reward();
  if (onFullScreenContentClosed) onFullScreenContentClosed();
}

void ScriptedAdsService::Ad::CloseEarly() {
  pendingReward = nullptr;
  if (onFullScreenContentClosed) onFullScreenContentClosed();
}

void ScriptedAdsService::Ad::FailToShow(const std::string& error) {
  pendingReward = nullptr;
  if (onFullScreenContentFailed) onFullScreenContentFailed(error);
}

void ScriptedAdsService::Ad::Pay(int64_t valueMicros, const std::string& currency) {
  if (onPaid) onPaid(AdValue{valueMicros, currency});
}

void ScriptedAdsService::LoadRewardedAd(const std::string& unitId, LoadDone done) {
  loadUnitIds.push_back(unitId);
  pendingLoads.push_back(std::move(done));
}

void ScriptedAdsService::CompleteInit() {
  if (auto done = std::exchange(pendingInit, nullptr)) done();
}

namespace {
template <class F>
void AnswerOldest(std::vector<AdsService::LoadDone>& pending, F&& answer) {
  if (pending.empty()) return;
  // Taken out of the queue before it is called, so a callback that loads again can append without
  // disturbing this one.
  AdsService::LoadDone done = std::move(pending.front());
  pending.erase(pending.begin());
  answer(done);
}
}  // namespace

std::shared_ptr<ScriptedAdsService::Ad> ScriptedAdsService::AnswerLoad() {
  // Checked first so that an advertisement is returned only when a waiting load receives it.
  if (pendingLoads.empty()) return nullptr;
  auto ad = std::make_shared<Ad>();
  AnswerOldest(pendingLoads, [&](LoadDone& done) { done(ad, std::nullopt); });
  return ad;
}

void ScriptedAdsService::FailLoad(const std::string& error) {
  AnswerOldest(pendingLoads, [&](LoadDone& done) { done(nullptr, error); });
}

void ScriptedAdsService::AnswerLoadEmpty() {
  AnswerOldest(pendingLoads, [](LoadDone& done) { done(nullptr, std::nullopt); });
}

}  // namespace platform
