#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The deepest nesting of arrays and objects any JSON the game reads may have. Content trees are
// far shallower; the limit keeps the code that walks a document (recursively) off the end of
// the stack.
constexpr int kMaxJsonDepth = 200;

// Parses a whole JSON text. Nothing, with `error` naming `what`, when the text is not JSON or is
// nested deeper than kMaxJsonDepth. The error never quotes the text itself (a settings file holds
// secrets), only the place and the reason.
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& what,
                                        std::string& error);

// The whole file as text; nothing, with `error` giving the file and the reason, when it is missing,
// a folder or cannot be read. Never throws.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error);

// ReadTextFile, then ParseJson with the file's name.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace platform
