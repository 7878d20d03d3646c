// What the UI hands to the renderer each frame: flat, ordered, in screen
// pixels (origin top left). The renderer draws items in order, later ones on
// top, and reuses what it made of a list equal to the last one.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include <cstdint>
#include "platform/engine/ui.h"

namespace curbside::detail {

struct DrawQuad {
  Rect rect;
  glm::vec4 color{1.0f};  // alpha already multiplied by fades and canvas groups
  Image::Shape shape = Image::Shape::Rectangle;
  bool radial = false;      // draw only a clockwise sweep from 12 o'clock
  float fillAmount = 1.0f;  // share of the sweep, 0..1
  // The serial of the RenderTexture whose picture fills the rectangle,
  // tinted by color; 0 for none.
  std::uint64_t texture = 0;
  bool operator==(const DrawQuad&) const = default;
};

struct DrawText {
  Rect rect;
  std::string text;        // UTF-8
  float fontSize = 12.0f;  // pixels
  glm::vec4 color{1.0f};
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool bold = false;
  bool operator==(const DrawText&) const = default;
};

struct DrawItem {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  DrawQuad quad;
  DrawText text;
  bool operator==(const DrawItem&) const = default;
};

struct DrawList {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<DrawItem> items;
  void AddQuad(const DrawQuad& quad) { items.push_back({DrawItem::Kind::Quad, quad, {}}); }
  void AddText(const DrawText& text) { items.push_back({DrawItem::Kind::Text, {}, text}); }
  bool operator==(const DrawList&) const = default;
};

}  // namespace curbside::detail
