// Baking of the TextAtlas with stb_truetype's packer.
#include "engine/render/text_atlas.h"

// stb_rect_pack must come first so that stb_truetype packs with it.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/render/font_lookup.h"
#include "engine/render/gfx/display_error.h"

namespace curbside::detail {

namespace {

// Room around each glyph, so that the smaller mipmap levels do not bleed.
constexpr int kPadding = 4;
// Glyphs are rasterized at twice the resolution each way, so one 20 pixels wide takes about 40
// texels, while its box and advance stay in bake-size pixels.
constexpr int kOversampling = 2;

// A file that cannot be opened leaves data empty, so missing and empty files end in the same
// error.
std::vector<unsigned char> ReadFontFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> data;
  if (file) data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (data.empty()) throw DisplayError("cannot read font " + path);
  return data;
}

// The returned info points into the font bytes, so font must outlive it. Index 0 picks the first
// font of a collection file.
stbtt_fontinfo ParseFont(const std::vector<unsigned char>& font, const std::string& path) {
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)) == 0) {
    throw DisplayError("font " + path + " is not a TrueType font");
  }
  return info;
}

FontMetrics ReadMetrics(const stbtt_fontinfo& info) {
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // Font units become pixels of a 48 pixel em: with 2048 units to the em, a descent of -480
  // becomes 11.25 once its sign is flipped.
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, TextAtlas::kBakeSize);
  return {ascent * scale, -descent * scale, lineGap * scale};
}

}  // namespace

TextAtlas::TextAtlas(const std::string& regularPath, const std::string& boldPath) {
  const std::array<std::vector<unsigned char>, 2> fonts{ReadFontFile(regularPath),
                                                        ReadFontFile(boldPath)};
  const std::array<stbtt_fontinfo, 2> infos{ParseFont(fonts[0], regularPath),
                                            ParseFont(fonts[1], boldPath)};
  // Tries the sizes from small to large and stops at the first that holds both faces.
  const bool packed =
      TryPack(fonts, 1024, 1024) || TryPack(fonts, 2048, 1024) || TryPack(fonts, 2048, 2048);
  if (!packed) throw DisplayError("the glyphs of " + regularPath + " do not fit a 2048x2048 atlas");
  for (std::size_t face = 0; face < infos.size(); ++face) {
    faces_[face].metrics = ReadMetrics(infos[face]);
    // Has to follow TryPack, which writes the glyph boxes that this changes.
    HideBlankGlyphs(infos[face], faces_[face]);
  }
}

// The packer gives even a space a sliver of bitmap; layout skips blank glyphs.
void TextAtlas::HideBlankGlyphs(const stbtt_fontinfo& font, Face& face) {
  // The inverse of Slot: slots 0 to 94 are code points 32 to 126, and slots 95 to 190 are 160 to
  // 255.
  for (int slot = 0; slot < kAsciiCount + kLatinCount; ++slot) {
    const char32_t codepoint = slot < kAsciiCount
                                   ? kAsciiFirst + static_cast<char32_t>(slot)
                                   : kLatinFirst + static_cast<char32_t>(slot - kAsciiCount);
    const int index = stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint));
    Glyph& glyph = face.glyphs[static_cast<std::size_t>(slot)];
    // A box of no width makes visible() false, while the advance is kept, so a space still moves
    // the pen.
    if (stbtt_IsGlyphEmpty(&font, index) != 0) glyph.right = glyph.left;
  }
}

// Packs both faces into one bitmap of the given size. A failed try overwrites pixels_ but leaves
// the faces and the atlas size alone, so the next try can simply start over.
bool TextAtlas::TryPack(const std::array<std::vector<unsigned char>, 2>& fonts, int width,
                        int height) {
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  stbtt_pack_context context;
  if (stbtt_PackBegin(&context, pixels_.data(), width, height, 0, kPadding, nullptr) == 0) {
    return false;
  }
  stbtt_PackSetOversampling(&context, kOversampling, kOversampling);
  std::array<std::array<stbtt_packedchar, kAsciiCount + kLatinCount>, 2> packed{};
  bool fits = true;
  for (std::size_t face = 0; face < fonts.size() && fits; ++face) {
    stbtt_pack_range ranges[2] = {};
    // STBTT_POINT_SIZE makes the packer scale by the em instead of by ascent to descent, which
    // matches the scale in ReadMetrics.
    ranges[0].font_size = STBTT_POINT_SIZE(kBakeSize);
    ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kAsciiFirst);
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = packed[face].data();
    ranges[1] = ranges[0];
    ranges[1].first_unicode_codepoint_in_range = static_cast<int>(kLatinFirst);
    ranges[1].num_chars = kLatinCount;
    // The Latin glyphs follow the ASCII ones in the same array, so an index into packed is also a
    // slot.
    ranges[1].chardata_for_range = packed[face].data() + kAsciiCount;
    fits = stbtt_PackFontRanges(&context, fonts[face].data(), 0, ranges, 2) != 0;
  }
  // Frees the packer's working memory, so it runs before the return for a failed try.
  stbtt_PackEnd(&context);
  if (!fits) return false;
  for (std::size_t face = 0; face < fonts.size(); ++face) {
    for (std::size_t slot = 0; slot < packed[face].size(); ++slot) {
      const stbtt_packedchar& source = packed[face][slot];
      // Offsets are pixels from the pen and are copied as they are; bitmap corners are divided by
      // the atlas size, so texel 512 of 1024 becomes 0.5.
      faces_[face].glyphs[slot] = {source.xoff,
                                   source.yoff,
                                   source.xoff2,
                                   source.yoff2,
                                   static_cast<float>(source.x0) / static_cast<float>(width),
                                   static_cast<float>(source.y0) / static_cast<float>(height),
                                   static_cast<float>(source.x1) / static_cast<float>(width),
                                   static_cast<float>(source.y1) / static_cast<float>(height),
                                   source.xadvance};
    }
  }
  width_ = width;
  height_ = height;
  return true;
}

// Maps 'A' (65) to slot 33 and U+00E9 (233) to 95 + 73 = 168. Control codes, 127 to 159 and
// everything above 255 give -1.
int TextAtlas::Slot(char32_t codepoint) {
  if (codepoint >= kAsciiFirst && codepoint < kAsciiFirst + kAsciiCount) {
    return static_cast<int>(codepoint - kAsciiFirst);
  }
  if (codepoint >= kLatinFirst && codepoint < kLatinFirst + kLatinCount) {
    return kAsciiCount + static_cast<int>(codepoint - kLatinFirst);
  }
  return -1;
}

const Glyph& TextAtlas::Find(FontFace face, char32_t codepoint) const {
  int slot = Slot(codepoint);
  // '?' lies in the ASCII range, so this second lookup cannot give -1 and the index below is
  // valid.
  if (slot < 0) slot = Slot(U'?');
  return faces_[Index(face)].glyphs[static_cast<std::size_t>(slot)];
}

const TextAtlas& TextAtlas::Default() {
  // A function-local static is built once even when threads race to it; if the constructor throws,
  // the next call tries again.
  static const TextAtlas atlas(FindFontFile(CURBSIDE_UI_FONT), FindFontFile(CURBSIDE_UI_BOLD_FONT));
  return atlas;
}

}  // namespace curbside::detail
