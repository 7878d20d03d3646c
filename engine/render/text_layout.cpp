// Line breaking and placement of DrawText glyphs.
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace curbside::detail {

namespace {

// A rect exactly as wide as its text must not wrap it because of rounding.
constexpr float kWrapSlack = 0.5f;

// A half-open range of codepoints_, without the newline or space that ended the line. The width
// leaves out trailing spaces.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0.0f;
};

// The share of the spare width that goes to the left of a line.
float HorizontalShare(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

float VerticalShare(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

// Reads the length from the lead byte's high bits: 0xC3 gives 2. Continuation bytes and bytes from
// 0xF8 up give 0, meaning that no sequence can start there.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

// Tabs read as spaces and carriage returns vanish, so that text pasted from
// any platform lays out the same.
std::u32string Normalized(std::u32string codepoints) {
  std::u32string out;
  out.reserve(codepoints.size());
  for (char32_t c : codepoints) {
    if (c == U'\r') continue;
    out.push_back(c == U'\t' ? U' ' : c);
  }
  return out;
}

// Keeps references to the atlas and the text, so it must not outlive them; LayOutText uses it
// within a single expression.
class Layout {
 public:
  Layout(const TextAtlas& atlas, const DrawText& text)
      : atlas_(atlas),
        text_(text),
        face_(text.bold ? FontFace::Bold : FontFace::Regular),
        scale_(text.fontSize / TextAtlas::kBakeSize),
        codepoints_(Normalized(DecodeUtf8(text.text))) {}

  std::vector<PlacedGlyph> Place() {
    // Adds at least one line, so the subtraction from lines_.size() below cannot wrap around.
    BreakLines();
    const FontMetrics& metrics = atlas_.metrics(face_);
    const float lineHeight = metrics.lineHeight() * scale_;
    // Three lines take two line heights plus one ascent and descent, as no gap follows the last
    // line.
    const float blockHeight = static_cast<float>(lines_.size() - 1) * lineHeight +
                              (metrics.ascent + metrics.descent) * scale_;
    // With a block taller than the rect the spare height is negative, so middle-anchored text
    // sticks out equally above and below.
    const float top =
        text_.rect.y + VerticalShare(text_.anchor) * (text_.rect.height - blockHeight);
    std::vector<PlacedGlyph> glyphs;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      // Each baseline is rounded from the unrounded top, so rounding errors do not add up down the
      // block.
      const float baseline =
          std::round(top + metrics.ascent * scale_ + static_cast<float>(i) * lineHeight);
      PlaceLine(lines_[i], baseline, glyphs);
    }
    return glyphs;
  }

 private:
  float Advance(char32_t c) const { return atlas_.Find(face_, c).advance * scale_; }

  // Trailing spaces do not count, so that centred and right-aligned lines are placed by their last
  // visible word.
  float Width(std::size_t begin, std::size_t end) const {
    while (end > begin && codepoints_[end - 1] == U' ') --end;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) width += Advance(codepoints_[i]);
    return width;
  }

  // Every newline starts another line, even an empty one: "a\n" gives two lines, the second
  // without glyphs.
  void BreakLines() {
    std::size_t begin = 0;
    while (true) {
      // Without a further newline find returns npos, which min turns into the end of the text.
      const std::size_t end = std::min(codepoints_.find(U'\n', begin), codepoints_.size());
      Wrap(begin, end);
      if (end == codepoints_.size()) break;
      begin = end + 1;
    }
  }

  // Greedy wrapping at spaces; a single word wider than the rect overflows.
  void Wrap(std::size_t begin, std::size_t end) {
    const float maxWidth = text_.rect.width + kWrapSlack;
    std::size_t lineBegin = begin;
    std::size_t lastSpace = std::u32string::npos;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
      if (codepoints_[i] == U' ') lastSpace = i;
      width += Advance(codepoints_[i]);
      // A space at the very start of the line is no place to break, since that would produce an
      // empty line.
      const bool canBreak = lastSpace != std::u32string::npos && lastSpace > lineBegin;
      // A rect without a positive width turns wrapping off.
      if (text_.rect.width > 0.0f && width > maxWidth && canBreak) {
        lines_.push_back({lineBegin, lastSpace, Width(lineBegin, lastSpace)});
        lineBegin = lastSpace + 1;
        lastSpace = std::u32string::npos;
        // The start of the current word has already been read, so its width is carried over to the
        // new line.
        width = Width(lineBegin, i + 1);
      }
    }
    lines_.push_back({lineBegin, end, Width(lineBegin, end)});
  }

  void PlaceLine(const Line& line, float baseline, std::vector<PlacedGlyph>& glyphs) const {
    float pen =
        std::round(text_.rect.x + HorizontalShare(text_.anchor) * (text_.rect.width - line.width));
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Glyph& glyph = atlas_.Find(face_, codepoints_[i]);
      if (glyph.visible()) {
        const Rect box{pen + glyph.left * scale_, baseline + glyph.top * scale_,
                       (glyph.right - glyph.left) * scale_, (glyph.bottom - glyph.top) * scale_};
        glyphs.push_back({box, glyph.u0, glyph.v0, glyph.u1, glyph.v1});
      }
      // The pen also moves for glyphs without a visible box, which is how spaces make room.
      pen += glyph.advance * scale_;
    }
  }

  const TextAtlas& atlas_;
  const DrawText& text_;
  FontFace face_;
  float scale_;
  std::u32string codepoints_;
  std::vector<Line> lines_;
};

}  // namespace

// The bytes C3 A9 decode as 3 from the lead and 0x29 from the next byte: 3 * 64 + 41 = 0xE9.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    // A sequence cut off by the end of the string is invalid, and this check keeps the loop below
    // from reading past it.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    // Masks off the length bits: for a length of 2 the mask is 0x1F, which keeps five bits.
    char32_t codepoint = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0u) == 0x80u;
      codepoint = (codepoint << 6) | (next & 0x3Fu);
    }
    out.push_back(valid ? codepoint : U'?');
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

std::vector<PlacedGlyph> LayOutText(const TextAtlas& atlas, const DrawText& text) {
  if (text.text.empty() || text.fontSize <= 0.0f) return {};
  return Layout(atlas, text).Place();
}

}  // namespace curbside::detail
