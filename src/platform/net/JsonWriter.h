#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// Builds a JSON object member by member, in the order given, and writes it as UTF-8 text.
// Values are escaped by the JSON library, never pasted into the text.
class JsonWriter {
 public:
  // Adds a string member (a repeated key keeps its first position and takes the new value).
  JsonWriter& Add(std::string_view key, std::string_view value);
  // Multi-line text, two spaces per level. Bytes that are not valid UTF-8 become U+FFFD.
  std::string ToIndentedString() const;
  // The same on one line.
  std::string ToString() const;

 private:
  nlohmann::ordered_json object_ = nlohmann::ordered_json::object();
};

}  // namespace platform
