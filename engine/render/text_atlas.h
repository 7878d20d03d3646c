// The glyphs of the UI fonts (regular and bold, Latin-1), baked
// once into one single-channel bitmap so a frame's text draws with one texture.
// Sizes here are at the bake size; layout scales them to the wanted size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace curbside::detail {

enum class FontFace { Regular, Bold };

struct Glyph {
  // Box relative to the pen on the baseline, y downwards.
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  // Texture coordinates in the atlas, 0..1.
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 0.0f;
  float v1 = 0.0f;
  float advance = 0.0f;
  bool visible() const { return right > left && bottom > top; }
};

struct FontMetrics {
  float ascent = 0.0f;   // above the baseline, positive
  float descent = 0.0f;  // below the baseline, positive
  float lineGap = 0.0f;
  float lineHeight() const { return ascent + descent + lineGap; }
};

class TextAtlas {
 public:
  // Em size of the baked glyphs, in pixels.
  static constexpr float kBakeSize = 48.0f;

  // Throws DisplayError when a font file cannot be read or parsed.
  TextAtlas(const std::string& regularPath, const std::string& boldPath);

  // The glyph of a Latin-1 code point; anything else gets the glyph of '?'.
  const Glyph& Find(FontFace face, char32_t codepoint) const;
  const FontMetrics& metrics(FontFace face) const { return faces_[Index(face)].metrics; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // The build's UI fonts (CURBSIDE_UI_FONT and CURBSIDE_UI_BOLD_FONT, DejaVu
  // Sans unless the build says otherwise), found through fontconfig, baked
  // on first use and shared by every display.
  static const TextAtlas& Default();

 private:
  // Printable ASCII and the printable half of Latin-1.
  static constexpr char32_t kAsciiFirst = 32;
  static constexpr int kAsciiCount = 95;
  static constexpr char32_t kLatinFirst = 160;
  static constexpr int kLatinCount = 96;

  struct Face {
    FontMetrics metrics;
    std::array<Glyph, kAsciiCount + kLatinCount> glyphs;
  };
  static std::size_t Index(FontFace face) { return face == FontFace::Bold ? 1 : 0; }
  static int Slot(char32_t codepoint);
  static void HideBlankGlyphs(const stbtt_fontinfo& font, Face& face);
  bool TryPack(const std::array<std::vector<unsigned char>, 2>& fonts, int width, int height);

  std::array<Face, 2> faces_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace curbside::detail
