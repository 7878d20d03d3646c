// Turns a DrawText into glyph boxes on the screen: UTF-8 decoding, line
// breaks on '\n', word wrapping at the rect's width, and the anchor inside
// the rect. Pure arithmetic on the atlas' metrics, so it is testable without GL.
#pragma once

#include <string>
#include <vector>

#include "engine/render/text_atlas.h"
#include "engine/ui/draw_list.h"

namespace curbside::detail {

struct PlacedGlyph {
  Rect box;  // screen pixels
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 0.0f;
  float v1 = 0.0f;
};

// Code points of a UTF-8 string; a malformed byte becomes '?'.
std::u32string DecodeUtf8(const std::string& text);

std::vector<PlacedGlyph> LayOutText(const TextAtlas& atlas, const DrawText& text);

}  // namespace curbside::detail
