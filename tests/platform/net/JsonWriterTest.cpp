/*
 * Checks the text JsonWriter builds from string pairs: insertion order, escapes, both layouts,
 * repeated keys and malformed UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/net/JsonWriter.h"

using platform::JsonWriter;

TEST(JsonWriterTest, KeepsOrderEscapesAndIndents) {
  JsonWriter json;
  json.Add("z", "last?").Add("a", "quote \" and \\ and\nline").Add("m", "한국");
  EXPECT_EQ(json.ToString(), R"({"z":"last?","a":"quote \" and \\ and\nline","m":"한국"})");
  EXPECT_EQ(json.ToIndentedString(),
            "{\n  \"z\": \"last?\",\n  \"a\": \"quote \\\" and \\\\ and\\nline\",\n"
            "  \"m\": \"한국\"\n}");
}

TEST(JsonWriterTest, RepeatedKeyKeepsItsPlaceAndInvalidUtf8IsReplaced) {
  JsonWriter json;
  // The second "a" replaces the value but stays ahead of "b". Byte FF cannot occur in UTF-8 and
  // becomes U+FFFD, written EF BF BD.
  json.Add("a", "1").Add("b", "2").Add("a", std::string("x\xff", 2));
  EXPECT_EQ(json.ToString(), "{\"a\":\"x\xEF\xBF\xBD\",\"b\":\"2\"}");
}
