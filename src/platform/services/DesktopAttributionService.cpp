/*
 * Appends each ad revenue report to a local file as one JSON line stamped with the clock's ticks.
 * The file is opened, written and closed within the call, on the caller's thread.
 */
#include "platform/services/DesktopAttributionService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/storage/Storage.h"

namespace platform {

std::filesystem::path DesktopAttributionService::FilePath() {
  return Storage::persistentDataPath() / "attribution.jsonl";
}

void DesktopAttributionService::ReportAdRevenue(const AdRevenue& revenue) {
  using Json = nlohmann::ordered_json;
  const Json line{{"adRevenue",
                   {{"adPlatform", revenue.adPlatform},
                    {"currency", revenue.currency},
                    {"revenue", revenue.revenue},
                    {"networkName", revenue.networkName}}},
                  {"ticks", Clock::Current().Now().ticks}};
  const auto path = FilePath();
  std::ofstream out(path, std::ios::app | std::ios::binary);
  // Replaces bytes that are not valid UTF-8, so an odd network name cannot make dump throw.
  out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  if (!out) Debug::LogWarning("attribution: cannot append to " + path.string());
}

}  // namespace platform
