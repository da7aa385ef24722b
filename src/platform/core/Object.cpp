/*
 * Gives each object its own life token and an id counted up atomically from 1.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : lifeToken_(std::make_shared<const int>(0)), instanceId_(nextInstanceId++) {}

Object::~Object() = default;

}  // namespace platform
