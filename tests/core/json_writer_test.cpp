/*
 * Compares the text that JsonString and JsonWriter build with literal JSON, from single escapes to
 * nested and indented output.
 */
#include "shell/json_writer.h"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

TEST(JsonString, EscapesAndConvertsToUtf8) {
    EXPECT_EQ(JsonString(""), "\"\"");
    EXPECT_EQ(JsonString("say \"hi\"\\"), "\"say \\\"hi\\\"\\\\\"");
    EXPECT_EQ(JsonString("a\r\nb\tc"), "\"a\\r\\nb\\tc\"");
    EXPECT_EQ(JsonString(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
    EXPECT_EQ(JsonString(std::string("\0", 1)), "\"\\u0000\"");
    // Input bytes are read as Windows-1252, not as UTF-8: 0x80 is the euro sign, three bytes in
    // UTF-8, and 0xE9 is an e with an acute accent, two bytes.
    EXPECT_EQ(JsonString("\x80 caf\xe9"), "\"\xe2\x82\xac caf\xc3\xa9\"");
}

TEST(JsonWriter, PlacesCommasAndNests) {
    JsonWriter json;
    json.BeginObject();
    json.Key("Name");
    json.String("x");
    json.Key("List");
    json.BeginArray();
    json.Integer(-1);
    json.Integer(2);
    json.BeginObject();
    json.EndObject();
    json.BeginArray();
    json.EndArray();
    json.EndArray();
    json.Key("Flag");
    json.Boolean(false);
    json.Key("On");
    json.Boolean(true);
    json.EndObject();
    EXPECT_EQ(json.Text(), R"({"Name":"x","List":[-1,2,{},[]],"Flag":false,"On":true})");
}

TEST(JsonWriter, IndentsMembersAndElements) {
    JsonWriter json(2);
    json.BeginObject();
    json.Key("A");
    json.BeginArray();
    json.Integer(1);
    json.Integer(2);
    json.EndArray();
    json.Key("B");
    json.BeginObject();
    json.EndObject();
    json.EndObject();
    // One end more than was begun: with nothing left open it adds nothing to the text.
    json.EndObject();
    EXPECT_EQ(json.Text(), "{\n  \"A\": [\n    1,\n    2\n  ],\n  \"B\": {}\n}");
}

}  // namespace
}  // namespace tessaline
