#pragma once

#include <string>

#include "platform/services/AnalyticsService.h"
#include "services/EventType.h"

// Builds the game's analytics events (a name and ordered text parameters) and hands them to the
// analytics service. Level events carry a bucket in their name so that each name covers at most
// 300 levels: levels 1–300 are bucket 1 ("GameEnd1"), 301–600 bucket 2, and so on. Levels are
// zero-based indices; the texts show index + 1.
class AnalyticsEventManager {
 public:
  // Starts the crash-reporting check (its answer is not used) and the analytics SDK with crash
  // reporting on, its own logging off, debug log level and the key from the settings.
  static void InitAnalytics();

  static void GameStartFirst(int level);
  static void Ready(int level, EventType next);
  static void GameEnd(int level, bool totalFirst, bool isSuccess, bool isSuccessFirst);
  static void GameEndItem(int level, bool useHint);
  static void FlowInGame(EventType type, EventType next);
  // `item` is a shop entry id, or empty.
  static void BuyReward(EventType type, const std::string& item);
  static void AfterFirstGold(const std::string& itemID);
  // Sends one event as it is.
  static void LogEvent(const std::string& key, const platform::AnalyticsParams& dict);
};
