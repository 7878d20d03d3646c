// Vertex building and the one-pass GL drawing of UiRenderer.
#include "engine/render/ui_renderer.h"

#include <cstddef>

#include "engine/render/text_layout.h"

namespace curbside::detail {

namespace {

// Expands a DrawList into one array of triangles and draws it with a single program and a single
// draw call. BuildUiVertices walks the items in list order and turns each into quads, with shape
// and fill stored in every vertex, so the fragment shader tells rectangles, discs and glyphs apart
// without a state change. The constructor sets up the atlas texture, the buffer and its layout
// once, while Draw rebuilds and uploads the vertices on each call. With depth testing off, list
// order alone decides what covers what.
constexpr float kRectangle = 0.0f;
constexpr float kDisc = 1.0f;
// The fragment shader tests the shape against 0.5 and 1.5, halfway between these values, so
// changing one means changing those thresholds too.
constexpr float kGlyph = 2.0f;
// Mipmap levels of the atlas: enough for text a quarter of the bake size.
constexpr int kAtlasMaxLevel = 3;

// List pixels start at the top left with y down, so y is flipped for clip space: on an 800 x 600
// screen (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
const char* const kVertexShader = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec2 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Derivatives are taken before any branch: they are undefined inside one.
const char* const kFragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vShape;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
const float kTurn = 6.28318530718;
void main() {
  float ink = texture(uAtlas, vUv).r;
  float radius = length(vUv);
  float edge = max(fwidth(radius), 1e-4);
  float coverage = 1.0;
  if (vShape.x > 1.5) {
    coverage = ink;
  } else {
    if (vShape.x > 0.5) coverage = clamp((1.0 - radius) / edge + 0.5, 0.0, 1.0);
    if (vShape.y < 1.0) {
      float turn = atan(vUv.x, -vUv.y) / kTurn;
      if (turn < 0.0) turn += 1.0;
      if (turn > vShape.y) coverage = 0.0;
    }
  }
  if (coverage <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

struct Corners {
  float x0, y0, x1, y1;  // screen
  float u0, v0, u1, v1;  // texture or local
};

void AppendQuad(std::vector<UiVertex>& out, const Corners& c, const glm::vec4& color, float shape,
                float fill) {
  const auto vertex = [&](float x, float y, float u, float v) {
    return UiVertex{x, y, u, v, color.r, color.g, color.b, color.a, shape, fill};
  };
  const UiVertex topLeft = vertex(c.x0, c.y0, c.u0, c.v0);
  const UiVertex topRight = vertex(c.x1, c.y0, c.u1, c.v0);
  const UiVertex bottomLeft = vertex(c.x0, c.y1, c.u0, c.v1);
  const UiVertex bottomRight = vertex(c.x1, c.y1, c.u1, c.v1);
  // Two triangles sharing the diagonal from bottom left to top right. Without an index buffer the
  // two shared corners are written twice.
  out.insert(out.end(), {topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight});
}

void AppendDrawQuad(std::vector<UiVertex>& out, const DrawQuad& quad) {
  const Rect& r = quad.rect;
  // An invisible quad adds no vertices at all, so a list of such quads leaves the array empty.
  if (r.width <= 0.0f || r.height <= 0.0f || quad.color.a <= 0.0f) return;
  // A fill of 1 makes the shader skip its sweep test, so fillAmount counts only for radial quads.
  const float fill = quad.radial ? quad.fillAmount : 1.0f;
  if (fill <= 0.0f) return;
  const float shape = quad.shape == Image::Shape::Circle ? kDisc : kRectangle;
  // Local coordinates put the origin at the centre, so a disc's edge lies at radius 1 and a
  // non-square rectangle gives an ellipse. The sweep uses them too: straight up is turn 0 and the
  // right side is 0.25, so a fill of 0.25 keeps the top right quarter.
  AppendQuad(out, {r.x, r.y, r.x + r.width, r.y + r.height, -1.0f, -1.0f, 1.0f, 1.0f}, quad.color,
             shape, fill);
}

void AppendDrawText(std::vector<UiVertex>& out, const DrawText& text, const TextAtlas& atlas) {
  if (text.color.a <= 0.0f) return;
  for (const PlacedGlyph& glyph : LayOutText(atlas, text)) {
    const Rect& b = glyph.box;
    AppendQuad(out,
               {b.x, b.y, b.x + b.width, b.y + b.height, glyph.u0, glyph.v0, glyph.u1, glyph.v1},
               text.color, kGlyph, 1.0f);
  }
}

}  // namespace

std::vector<UiVertex> BuildUiVertices(const DrawList& list, const TextAtlas& atlas) {
  std::vector<UiVertex> vertices;
  // Exact when every item is a visible quad; a text item of several glyphs may make the vector
  // grow.
  vertices.reserve(list.items.size() * 6);
  for (const DrawItem& item : list.items) {
    if (item.kind == DrawItem::Kind::Quad) {
      AppendDrawQuad(vertices, item.quad);
    } else {
      AppendDrawText(vertices, item.text, atlas);
    }
  }
  return vertices;
}

UiRenderer::UiRenderer(const GlFunctions& gl, const TextAtlas& atlas)
    : gl_(gl), atlas_(atlas), program_(gl, "ui", kVertexShader, kFragmentShader) {
  screenUniform_ = program_.Uniform("uScreen");
  atlasUniform_ = program_.Uniform("uAtlas");
  UploadAtlas();
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.GenBuffers(1, &vertexBuffer_);
  // Comes last because it binds the vertex array and buffer generated just above.
  DescribeVertexLayout();
}

UiRenderer::~UiRenderer() {
  // The context that made these objects must still be current here.
  gl_.DeleteBuffers(1, &vertexBuffer_);
  gl_.DeleteVertexArrays(1, &vertexArray_);
  gl_.DeleteTextures(1, &atlasTexture_);
}

void UiRenderer::UploadAtlas() {
  gl_.GenTextures(1, &atlasTexture_);
  gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
  // The atlas has one byte per pixel and tightly packed rows. With GL's default alignment of 4, a
  // row 6 pixels wide would be read as 8 bytes and the image would shear.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.width(), atlas_.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas_.pixels().data());
  // Set before the mipmaps are generated, since generation stops at this level.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kAtlasMaxLevel);
  gl_.GenerateMipmap(GL_TEXTURE_2D);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UiRenderer::DescribeVertexLayout() {
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
    gl_.EnableVertexAttribArray(index);
    // The offset is a byte position in the buffer bound to GL_ARRAY_BUFFER, and the vertex array
    // records that buffer. The layout therefore stays valid when Draw gives the same buffer new
    // storage.
    gl_.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(UiVertex, x));
  attribute(1, 2, offsetof(UiVertex, u));
  attribute(2, 4, offsetof(UiVertex, r));
  // Reads shape and fill as one pair, so the two must stay adjacent in UiVertex.
  attribute(3, 2, offsetof(UiVertex, shape));
  gl_.BindVertexArray(0);
}

void UiRenderer::Draw(const DrawList& list, int targetWidth, int targetHeight) {
  const std::vector<UiVertex> vertices = BuildUiVertices(list, atlas_);
  if (vertices.empty()) return;
  // Both sides must be positive for the list's size to count. A 1280 x 720 list on a 2560 x 1440
  // target then spans the whole target, each list pixel covering 2 x 2 target pixels.
  const bool listSized = list.screenWidth > 0 && list.screenHeight > 0;
  const float screenWidth = static_cast<float>(listSized ? list.screenWidth : targetWidth);
  const float screenHeight = static_cast<float>(listSized ? list.screenHeight : targetHeight);

  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  // Alpha uses a source factor of ONE so an opaque target stays opaque: ink of alpha 0.5 over
  // alpha 1 gives 0.5 + 0.5 = 1, where SRC_ALPHA would give 0.75.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  gl_.Uniform2f(screenUniform_, screenWidth, screenHeight);
  gl_.Uniform1i(atlasUniform_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  gl_.BindVertexArray(0);
  // Depth testing and culling stay disabled, so later drawing that needs them must enable them
  // itself.
  gl_.Disable(GL_BLEND);
}

}  // namespace curbside::detail
