/*
 * Turns level indices and event types into analytics events and passes them to the service through
 * LogEvent. Level events get a numbered name from Bucketed and the player's level number from
 * LevelText; the other events have fixed names. No state is kept between calls.
 */
#include "services/AnalyticsEventManager.h"

#include <cstdint>

#include "platform/core/Settings.h"

namespace {

constexpr int kLevelsPerBucket = 300;

// What the player sees: the index counted from 1.
std::string LevelText(int level) { return std::to_string(static_cast<int64_t>(level) + 1); }

// Integer division sets the bucket: index 299, shown as level 300, gives 299 / 300 + 1 = 1, and
// index 300 gives 2.
std::string Bucketed(const char* name, int level) {
  return name + std::to_string(level / kLevelsPerBucket + 1);
}

}  // namespace

void AnalyticsEventManager::InitAnalytics() {
  auto& service = platform::AnalyticsService::Current();
  service.CheckDependencies([](platform::DependencyStatus) {});
  platform::AnalyticsConfig config;
  config.crashReporting = true;
  config.sdkLogging = false;
  config.logLevel = platform::AnalyticsLogLevel::Debug;
  config.apiKey = platform::Settings::GetString("analytics_key");
  service.Start(config);
}

void AnalyticsEventManager::GameStartFirst(int level) {
  LogEvent(Bucketed("GameStart", level), {{"StageStartFirst", LevelText(level)}});
}

// The name of the next step is the parameter's key and the level its value, so one event name
// covers every kind of follow-up.
void AnalyticsEventManager::Ready(int level, EventType next) {
  LogEvent(Bucketed("Ready", level), {{EventTypeName(next), LevelText(level)}});
}

// StageTotal is sent for every end; the flags add more keys with the same text. Index 4, played
// and won for the first time, sends all four keys with "5". `isSuccessFirst` has no effect without
// `isSuccess`.
void AnalyticsEventManager::GameEnd(int level, bool totalFirst, bool isSuccess,
                                    bool isSuccessFirst) {
  const std::string text = LevelText(level);
  platform::AnalyticsParams dict{{"StageTotal", text}};
  if (totalFirst) dict.emplace_back("StageTotal_First", text);
  if (isSuccess) dict.emplace_back("StageWin", text);
  if (isSuccess && isSuccessFirst) dict.emplace_back("StageWin_First", text);
  LogEvent(Bucketed("GameEnd", level), dict);
}

void AnalyticsEventManager::GameEndItem(int level, bool useHint) {
  const std::string text = LevelText(level);
  platform::AnalyticsParams dict{{"Stage", text}};
  if (useHint) dict.emplace_back("Hint", text);
  LogEvent(Bucketed("GameEndItem", level), dict);
}

void AnalyticsEventManager::FlowInGame(EventType type, EventType next) {
  LogEvent("FlowInGame", {{EventTypeName(type), EventTypeName(next)}});
}

void AnalyticsEventManager::BuyReward(EventType type, const std::string& item) {
  LogEvent("BuyReward", {{EventTypeName(type), item}});
}

void AnalyticsEventManager::AfterFirstGold(const std::string& itemID) {
  LogEvent("AfterFirstGold", {{"Total", itemID}});
}

void AnalyticsEventManager::LogEvent(const std::string& key,
                                     const platform::AnalyticsParams& dict) {
  platform::AnalyticsService::Current().LogEvent(key, dict);
}
