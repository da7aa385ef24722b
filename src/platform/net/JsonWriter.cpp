/*
 * Collects string members in an ordered JSON object and serialises it on request, leaving the
 * object unchanged so more can be added afterwards.
 */
#include "platform/net/JsonWriter.h"

namespace platform {

JsonWriter& JsonWriter::Add(std::string_view key, std::string_view value) {
  object_[std::string(key)] = std::string(value);
  return *this;
}

std::string JsonWriter::ToIndentedString() const {
  return object_.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonWriter::ToString() const {
  // An indent of -1 selects the compact form.
  return object_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform
