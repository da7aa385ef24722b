// Feeds arbitrary bytes to the attempt-record loader (`inkblade replay FILE` reads such files):
// loading must never crash, and a record it accepted must write out and read back the same.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/AttemptRecord.h"
#include "platform/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    platform::Debug::SetLevel(platform::Debug::Level::Silent);
    return true;
  }();
  (void)ready;

  std::string error;
  const auto record =
      app::AttemptRecord::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!record) return 0;
  const auto again = app::AttemptRecord::Parse(record->ToJson(), error);
  if (!again || again->points.size() != record->points.size() || again->hash != record->hash ||
      again->level != record->level || again->seq != record->seq)
    __builtin_trap();
  for (size_t i = 0; i < record->points.size(); ++i)
    if (again->points[i].x != record->points[i].x || again->points[i].y != record->points[i].y)
      __builtin_trap();
  return 0;
}
