// Draws a DrawList over the bound framebuffer: every quad, disc, radial fill
// and glyph of a frame goes into one vertex buffer and one draw call, in list
// order, with alpha blending.
#pragma once

#include <vector>

#include "engine/render/gl_functions.h"
#include "engine/render/shader_program.h"
#include "engine/render/text_atlas.h"
#include "engine/ui/draw_list.h"

namespace curbside::detail {

struct UiVertex {
  float x, y;        // list pixels
  float u, v;        // -1..1 across a quad, or atlas coordinates for a glyph
  float r, g, b, a;  // straight alpha
  float shape;       // 0 rectangle, 1 disc, 2 glyph
  float fill;        // share of the clockwise sweep from 12 o'clock; 1 draws all
};

// The vertices of a whole list: six per visible quad or glyph.
std::vector<UiVertex> BuildUiVertices(const DrawList& list, const TextAtlas& atlas);

class UiRenderer {
 public:
  // Needs a current context; uploads the atlas once.
  UiRenderer(const GlFunctions& gl, const TextAtlas& atlas);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Maps the list's screen size (or the target's, when the list gives none)
  // onto the whole target of targetWidth x targetHeight pixels.
  void Draw(const DrawList& list, int targetWidth, int targetHeight);

 private:
  void UploadAtlas();
  void DescribeVertexLayout();

  const GlFunctions& gl_;
  const TextAtlas& atlas_;
  ShaderProgram program_;
  GLint screenUniform_ = -1;
  GLint atlasUniform_ = -1;
  GLuint atlasTexture_ = 0;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
};

}  // namespace curbside::detail
