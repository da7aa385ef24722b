#include <gtest/gtest.h>

#include <string>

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

}  // namespace
