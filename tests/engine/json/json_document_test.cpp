/*
 * Feeds JSON texts to the parser and checks the wording of its errors as well as the refusal. One
 * helper turns a parse into its error text, or the word "parsed" on success, so a table can search
 * each result for a fragment. Another builds deep nesting by repeating an opening piece and leaves
 * closing it to the caller. The other tests cover the exact depth limit, comments, and the quoting
 * that keeps messages short and on one line.
 */
#include "engine/json/json_document.h"

#include <gtest/gtest.h>

namespace curbside::detail {
namespace {

std::string ParseFailure(const std::string& text) {
  try {
    (void)ParseJson(text);
  } catch (const JsonInputError& error) {
    return error.what();
  }
  return "parsed";
}

std::string Nested(const std::string& open, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  return text;
}

TEST(JsonDocument, RefusesBadInputInOneLineNamingThePath) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Each "children" repeat opens an object and an array, so 20000 repeats ask for 40000 levels.
  // 1e309 is beyond the largest double, about 1.8e308. The unterminated text is 19 characters
  // long, so column 20 is the end of input.
  const Case cases[] = {
      {Nested("[", 100000), "/0/0/0/0"},
      {Nested("{\"children\":[", 20000), "nested deeper than 128 levels"},
      {R"({"objects": [{"speed": 1e309}]})", "/objects/0/speed: number overflow"},
      {R"({"a": 1e400})", "/a: number overflow"},
      {R"({"x\ny": [1, 2, tru]})", "/x\\ny/2: parse error at line 1"},
      {"{\"raw\nkey\": 1}", "control character U+000A"},
      {"{\"a\": \"unterminated", "/a: parse error at line 1, column 20: syntax error"},
      {"", "syntax error"},
  };
  for (const Case& c : cases) {
    const std::string message = ParseFailure(c.text);
    EXPECT_NE(message.find(c.expected), std::string::npos)
        << c.text.substr(0, 40) << " -> " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_LT(message.size(), 400u) << message;
  }
}

TEST(JsonDocument, AcceptsDocumentsAtTheLimitWithComments) {
  // Opens and closes exactly the permitted number of levels, so an off-by-one in the depth check
  // would refuse it.
  const std::string deep = Nested("[", kMaxJsonDepth) + std::string(kMaxJsonDepth, ']');
  EXPECT_NO_THROW((void)ParseJson(deep));
  EXPECT_EQ(ParseJson("// note\n{\"a\": [1, 2.5, \"x\", null]}")["a"][1], 2.5);
  EXPECT_THROW((void)ParseJson("// note\n{}", /*allowComments=*/false), JsonInputError);
}

TEST(JsonDocument, MessagesQuoteValuesOnOneLineAndShort) {
  EXPECT_EQ(QuoteForMessage("a\nb\tc\x01"), "\"a\\nb\\tc\\x01\"");
  EXPECT_EQ(QuoteForMessage(std::string(300, 'x')).size(), 64u + 5u);
  // The byte 0xFF is never valid UTF-8. The excerpt must show U+FFFD, the three bytes EF BF BD,
  // since nlohmann's default dump throws on such a string.
  EXPECT_EQ(Excerpt(nlohmann::json("\xff")), "\"\xEF\xBF\xBD\"");
  EXPECT_EQ(Excerpt(nlohmann::json::array({1, 2})), "[1,2]");
  EXPECT_LE(Excerpt(nlohmann::json(std::string(1000, 'y'))).size(), 51u);
  EXPECT_EQ(PathForMessage(""), "/");
}

}  // namespace
}  // namespace curbside::detail
