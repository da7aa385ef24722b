#include "platform/timeline/Marker.h"

#include <atomic>

#include "platform/timeline/TimelineTypeRegistry.h"

namespace platform {

namespace {
// Like object instance ids, never reused within a process (so not part of the test reset).
std::atomic<int> nextMarkerHash{1};
}  // namespace

Marker::Marker() : hash_(nextMarkerHash++) {}

PLATFORM_REGISTER_MARKER(Marker);

}  // namespace platform
