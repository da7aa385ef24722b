#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/JsonText.h"

namespace {

using platform::kMaxJsonDepth;
using platform::ParseJson;

std::string Nested(int depth, const std::string& inside = "") {
  return std::string(depth, '[') + inside + std::string(depth, ']');
}

// The nesting limit counts brackets of the document only: brackets inside strings, escaped
// quotes and runs of backslashes before a closing quote do not move it.
TEST(JsonTextTest, TheNestingLimitCountsOnlyTheDocumentsOwnBrackets) {
  const std::string deepText = R"(")" + Nested(kMaxJsonDepth + 5) + R"(")";
  struct Case {
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {Nested(kMaxJsonDepth), true},
      {Nested(kMaxJsonDepth + 1), false},
      {"{\"a\": " + Nested(kMaxJsonDepth - 1) + "}", true},
      {"{\"a\": " + Nested(kMaxJsonDepth) + "}", false},
      {Nested(kMaxJsonDepth - 1, deepText), true},
      // An escaped quote keeps the string open over the brackets after it.
      {Nested(kMaxJsonDepth - 1, R"("\"[[[[[[")"), true},
      // Two backslashes are one: the quote after them closes the string, the brackets count.
      {Nested(kMaxJsonDepth - 1, R"("\\", )" + Nested(2)), false},
      {Nested(kMaxJsonDepth - 1, R"("\\\"", )" + Nested(1)), true},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto parsed = ParseJson(c.text, "case", error);
    EXPECT_EQ(parsed.has_value(), c.parses) << c.text.substr(0, 60) << "… " << error;
    if (!c.parses) {
      EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    }
  }
}

// The same document down to each value's type: 1, -1, 1.0 and true are four different values
// here, which the library's own == does not tell apart.
bool SameDocument(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !SameDocument(ia.value(), ib.value())) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameDocument(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::memcmp(&x, &y, sizeof x) == 0;  // -0.0 is not 0.0
  }
  return a == b;
}

// What the library alone makes of the text: the document, or the error ParseJson reports.
std::pair<std::optional<nlohmann::json>, std::string> LibraryParse(const std::string& text) {
  try {
    return {nlohmann::json::parse(text), ""};
  } catch (const nlohmann::json::exception& e) {
    std::string reason = e.what();
    if (const auto cut = reason.find("; last read:"); cut != std::string::npos) reason.erase(cut);
    return {std::nullopt, "case: bad JSON: " + reason};
  }
}

// ParseJson reads JSON as the library does: the same values of the same types (whole numbers
// unsigned, negative ones signed, those beyond 64 bits doubles), the later of repeated keys,
// every escape and well-formed UTF-8; and anything the library refuses fails with the library's
// own message.
TEST(JsonTextTest, ReadsEveryTextAsTheLibraryDoes) {
  const std::string cases[] = {
      // Values and their types.
      R"({"b": 1, "a": [true, false, null, "x", {}], "c": {"d": []}})",
      "0",
      "-0",
      "7",
      "-7",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "123456789012345678901234567890",
      "0.1",
      "-0.0",
      "1E+2",
      "1e-2",
      "2.5e300",
      "4.9e-324",
      "1e-400",
      "1.7976931348623157e308",
      " \t\r\n[ 1 , 2 ]\n ",
      R"({"a": 1, "a": [2], "b": 3, "b": {"c": 4}})",
      // Strings.
      R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20AC", "\uD83D\uDE00", "a\u0000b", ""])",
      "[\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F\"]",
      // A byte-order mark before the document is skipped.
      "\xEF\xBB\xBF{\"a\": 1}",
      // Refused: bad escapes and surrogates, malformed UTF-8, raw control characters.
      R"("\uD800")",
      R"("\uD800\u0041")",
      R"("\uDC00")",
      R"("\x")",
      R"("\u12G4")",
      "\"\xC0\x80\"",
      "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xE2\x82\"",
      "\"\x80\"",
      "\"a\x01\"",
      "\"open",
      // Refused: numbers outside the grammar or the range of a double.
      "01",
      "1.",
      ".5",
      "+1",
      "1e",
      "-",
      "--1",
      "1e400",
      "-1e400",
      "0x10",
      // Refused: structure.
      "",
      "   ",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{1: 2}",
      "[1 2]",
      "{} x",
      "[1] [2]",
      "tru",
      "nul",
      "truex",
      "[",
      "{",
      "]",
      std::string("\"a\"\0", 4),
  };
  for (const std::string& text : cases) {
    std::string error;
    const auto parsed = ParseJson(text, "case", error);
    const auto [expected, expectedError] = LibraryParse(text);
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << text << ": " << error;
    if (expected) {
      EXPECT_TRUE(SameDocument(*parsed, *expected))
          << text << " read as " << parsed->dump() << ", not " << expected->dump();
    } else {
      EXPECT_EQ(error, expectedError) << text;
    }
  }
}

// Every document the game ships reads as the library reads it.
TEST(JsonTextTest, ReadsTheShippedContentAsTheLibraryDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(INKBLADE_CONTENT_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string error;
    const auto text = platform::ReadTextFile(entry.path(), error);
    ASSERT_TRUE(text) << error;
    const auto parsed = ParseJson(*text, entry.path().string(), error);
    const auto [expected, expectedError] = LibraryParse(*text);
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << entry.path() << ": " << error;
    if (expected) {
      EXPECT_TRUE(SameDocument(*parsed, *expected)) << entry.path();
    }
    ++files;
  }
  EXPECT_GT(files, 100);
}

}  // namespace
