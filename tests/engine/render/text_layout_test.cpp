// Text decoding and line breaking, on the real atlas but without GL.
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

namespace curbside::detail {
namespace {

// One row feeds `utf8` to DecodeUtf8 and compares the whole result with `expected`; `name` only
// labels a failure.
struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u32string expected;
};

TEST(TextLayoutTest, DecodesUtf8AndMarksMalformedBytes) {
  const std::vector<DecodeCase> cases = {
      {"ascii", "xp 250", U"xp 250"},
      {"latin-1", "caf\xC3\xA9 \xC3\x9C", U"caf\u00E9 \u00DC"},
      {"beyond latin-1", "\xE2\x82\xAC\xF0\x9F\x9A\x95", U"\u20AC\U0001F695"},
      {"stray continuation", "a\x80z", U"a?z"},
      {"invalid lead", "\xFF", U"?"},
      {"cut short", "ok\xC3", U"ok?"},
      {"broken sequence", "\xE2\x82z", U"??z"},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(DecodeUtf8(c.utf8), c.expected) << c.name;
}

// The tests pass a width of 0 to get the text on one line, whatever its length.
DrawText Text(const std::string& text, float rectWidth) {
  DrawText drawText;
  drawText.text = text;
  drawText.rect = {10, 20, rectWidth, 200};
  drawText.fontSize = 24.0f;
  return drawText;
}

// Measures from the first box's left edge to the last box's right edge, so the glyphs must share
// one line. An empty vector is not allowed: front() and back() would be undefined.
float WidthOf(const std::vector<PlacedGlyph>& glyphs) {
  return glyphs.back().box.x + glyphs.back().box.width - glyphs.front().box.x;
}

// Tops differ between tall and short letters, so lines are compared by their bottoms.
float Bottom(const PlacedGlyph& glyph) {
  return glyph.box.y + glyph.box.height;
}

TEST(TextLayoutTest, WrapsAtSpacesOnlyWhenTheLineOverflows) {
  const TextAtlas& atlas = TextAtlas::Default();
  const float oneLine = WidthOf(LayOutText(atlas, Text("Pick up", 0.0f)));

  // The space places no glyph: seven characters give six boxes, and index 4 is the 'u'.
  const auto fitting = LayOutText(atlas, Text("Pick up", oneLine * 1.15f));
  ASSERT_EQ(fitting.size(), 6u);
  EXPECT_NEAR(Bottom(fitting[0]), Bottom(fitting[4]), 2.0f) << "'P' and 'u' share a baseline";

  const auto wrapped = LayOutText(atlas, Text("Pick up", oneLine * 0.7f));
  ASSERT_EQ(wrapped.size(), 6u);
  EXPECT_GT(wrapped[4].box.y, wrapped[0].box.y + 20.0f) << "'up' goes to a second line";
  EXPECT_NEAR(wrapped[4].box.x, wrapped[0].box.x, 3.0f) << "and starts at the left again";

  // The rect is far narrower than the word, yet all ten letters must stay on one line.
  const auto longWord = LayOutText(atlas, Text("Passengers", 10.0f));
  ASSERT_EQ(longWord.size(), 10u);
  EXPECT_NEAR(Bottom(longWord.front()), Bottom(longWord.back()), 2.0f)
      << "a lone word is never split";
}

TEST(TextLayoutTest, DrawsUnknownCharactersAsQuestionMarks) {
  const TextAtlas& atlas = TextAtlas::Default();
  const auto question = LayOutText(atlas, Text("?", 0.0f));
  const auto unknown = LayOutText(atlas, Text("\xE2\x82\xAC", 0.0f));
  ASSERT_EQ(question.size(), 1u);
  ASSERT_EQ(unknown.size(), 1u);
  // Equal texture corners mean both glyphs come from the same place in the atlas.
  EXPECT_EQ(unknown[0].u0, question[0].u0);
  EXPECT_EQ(unknown[0].v0, question[0].v0);
}

}  // namespace
}  // namespace curbside::detail
