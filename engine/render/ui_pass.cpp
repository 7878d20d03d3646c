// Vertex building, batching and drawing of UiPass.
#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/render/text_layout.h"

namespace curbside::detail {

namespace {

// Shape markers travel as floats in the vertex's shape attribute; the shape shader takes anything
// above 0.5 for a disc.
constexpr float kRectangle = 0.0f;
constexpr float kDisc = 1.0f;
// Mipmap levels of the atlas: enough for text a quarter of the bake size.
constexpr int kAtlasMipLevels = 4;
// Room for a few hundred glyphs before the buffer first grows.
constexpr std::size_t kInitialVertexBytes = 64 * 1024;

// Maps screen pixels, y downwards, to clip space, y upwards: on an 800x600 screen (400, 150)
// becomes (0, 0.5). vShape is flat because the six vertices of a quad share one value and the
// fragment shader compares it with exact limits.
const char* const kVertexShader = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShape;
uniform vec4 uScreen;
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

// Serves two pipelines, one opaque and one blended; the alpha written here has an effect on the
// blending of the second.
const char* const kSolidFragmentShader = R"(
precision mediump float;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Derivatives are taken before any branch: they are undefined inside one.
const char* const kShapeFragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vShape;
layout(location = 0) out vec4 fragColor;
const float kTurn = 6.28318530718;
void main() {
  float radius = length(vUv);
  float edge = max(fwidth(radius), 1e-4);
  float coverage = 1.0;
  if (vShape.x > 0.5) coverage = clamp((1.0 - radius) / edge + 0.5, 0.0, 1.0);
  if (vShape.y < 1.0) {
    float turn = atan(vUv.x, -vUv.y) / kTurn;
    if (turn < 0.0) turn += 1.0;
    if (turn > vShape.y) coverage = 0.0;
  }
  if (coverage <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// The atlas' single channel arrives in red and is the glyph's coverage. It scales the alpha only,
// so the text keeps its colour at soft edges.
const char* const kGlyphFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// A render texture's rows run bottom up, so its v is flipped on the quad.
const char* const kPictureFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uPicture, vUv);
}
)";

// Texture corners belong to the screen corners of the same index, so exchanging v0 and v1 turns
// the quad's contents upside down.
struct Corners {
  float x0, y0, x1, y1;  // screen
  float u0, v0, u1, v1;  // texture or local
};

// Turns draw items into vertices and batches of one UiFrame, in the order they are added. Each
// kind of item ends in Append, which extends the last batch or starts a new one.
class FrameBuilder {
 public:
  FrameBuilder(UiFrame& frame, const RenderTextures* textures)
      : frame_(frame), textures_(textures) {}

  void AddQuad(const DrawQuad& quad) {
    const Rect& r = quad.rect;
    if (r.width <= 0.0f || r.height <= 0.0f || quad.color.a <= 0.0f) return;
    if (quad.texture) {
      AddPicture(quad);
      return;
    }
    // fillAmount counts for radial quads only; the others are drawn whole whatever it holds.
    const float fill = quad.radial ? quad.fillAmount : 1.0f;
    if (fill <= 0.0f) return;
    const bool disc = quad.shape == Image::Shape::Circle;
    const bool plain = !disc && fill >= 1.0f;
    const bool opaque = quad.color.a >= 1.0f;
    // The local corners run from -1 to 1, so radius 1 is the rim of a disc that touches the
    // rectangle's sides. The shape shader measures the sweep clockwise from the top: the middle of
    // the right edge, (1, 0), is a quarter turn, so a fill of 0.25 keeps the upper right quarter.
    Append(!plain   ? UiBatchKind::Shape
           : opaque ? UiBatchKind::Solid
                    : UiBatchKind::Tint,
           {r.x, r.y, r.x + r.width, r.y + r.height, -1.0f, -1.0f, 1.0f, 1.0f}, quad.color,
           disc ? kDisc : kRectangle, fill);
  }

  void AddPicture(const DrawQuad& quad) {
    // Without textures, or when the handle has no image, the quad is left out.
    const ImageId image = textures_ != nullptr ? textures_->ImageOf(quad.texture) : ImageId{};
    if (!image.valid()) return;
    const Rect& r = quad.rect;
    Append(UiBatchKind::Picture, {r.x, r.y, r.x + r.width, r.y + r.height, 0.0f, 1.0f, 1.0f, 0.0f},
           quad.color, kRectangle, 1.0f, image);
  }

  void AddText(const DrawText& text, const TextAtlas& atlas) {
    if (text.color.a <= 0.0f) return;
    for (const PlacedGlyph& glyph : LayOutText(atlas, text)) {
      const Rect& b = glyph.box;
      Append(UiBatchKind::Glyph,
             {b.x, b.y, b.x + b.width, b.y + b.height, glyph.u0, glyph.v0, glyph.u1, glyph.v1},
             text.color, kRectangle, 1.0f);
    }
  }

 private:
  // Adds a quad as two triangles, six vertices with the same colour, shape and fill. Kinds other
  // than Picture leave image empty, so it does not split their batches.
  void Append(UiBatchKind kind, const Corners& c, const glm::vec4& color, float shape, float fill,
              ImageId image = {}) {
    std::vector<UiVertex>& out = frame_.vertices;
    const auto vertex = [&](float x, float y, float u, float v) {
      return UiVertex{x, y, u, v, color.r, color.g, color.b, color.a, shape, fill};
    };
    const UiVertex topLeft = vertex(c.x0, c.y0, c.u0, c.v0);
    const UiVertex topRight = vertex(c.x1, c.y0, c.u1, c.v0);
    const UiVertex bottomLeft = vertex(c.x0, c.y1, c.u0, c.v1);
    const UiVertex bottomRight = vertex(c.x1, c.y1, c.u1, c.v1);
    out.insert(out.end(), {topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight});
    std::vector<UiBatch>& batches = frame_.batches;
    // Looks at the last batch only. Solid, glyph, solid makes three batches; joining the first and
    // third would change what paints over what.
    if (batches.empty() || batches.back().kind != kind || batches.back().image != image) {
      // The six vertices are already in out, hence the -6: when a third quad opens a batch, out
      // holds 18 and the batch starts at 12. Its count starts at 0 because the line below adds the
      // six.
      batches.push_back({kind, static_cast<int>(out.size()) - 6, 0, image});
    }
    batches.back().vertexCount += 6;
  }

  UiFrame& frame_;
  const RenderTextures* textures_;
};

// A plain quad has one colour throughout, so it can be cut into pieces without a visible change.
// Discs and partial sweeps depend on their local corners and pictures on their texture
// coordinates, so these must stay whole.
bool IsPlain(const DrawQuad& quad) {
  return quad.texture == 0 && quad.shape == Image::Shape::Rectangle &&
         (!quad.radial || quad.fillAmount >= 1.0f);
}

// Such an item replaces whatever lies beneath it; with any transparency the items below would
// still show through.
bool IsOpaquePlain(const DrawItem& item) {
  return item.kind == DrawItem::Kind::Quad && IsPlain(item.quad) && item.quad.color.a >= 1.0f &&
         item.quad.rect.width > 0.0f && item.quad.rect.height > 0.0f;
}

bool CoversScreen(const DrawItem& item, glm::vec2 screen) {
  const Rect& r = item.quad.rect;
  return IsOpaquePlain(item) && r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= screen.x &&
         r.y + r.height >= screen.y;
}

float Area(const Rect& r) {
  return r.width * r.height;
}

// Rectangles that do not meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
// give 10 - 20, raised to 0. Two negative sides would otherwise multiply to a positive area in
// HiddenPart.
Rect Overlap(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// The largest part of the item's rectangle that one opaque plain rectangle
// later in the list paints over anyway (empty when none does).
Rect HiddenPart(const DrawList& list, std::size_t index) {
  const Rect& rect = list.items[index].quad.rect;
  Rect hidden{rect.x, rect.y, 0.0f, 0.0f};
  for (std::size_t later = index + 1; later < list.items.size(); ++later) {
    if (!IsOpaquePlain(list.items[later])) continue;
    const Rect overlap = Overlap(rect, list.items[later].quad.rect);
    // Overlaps are not joined, since VisibleBands cuts out a single rectangle; on a tie the
    // earlier one stays.
    if (Area(overlap) > Area(hidden)) hidden = overlap;
  }
  return hidden;
}

}  // namespace

// Cuts rect into the bands around hole, which must lie inside it, as an Overlap with rect does. A
// 100x100 rect with a 50x40 hole at (20, 30) leaves 100x30 above and below, 20x40 on the left and
// 30x40 on the right. The bands do not overlap, so a translucent rect is not blended twice
// anywhere.
std::vector<Rect> VisibleBands(const Rect& rect, const Rect& hole) {
  // Written as a negation so that a NaN area also returns the rect uncut.
  if (!(Area(hole) > 0.0f)) return {rect};
  const float holeRight = hole.x + hole.width;
  const float holeBottom = hole.y + hole.height;
  const Rect bands[] = {
      {rect.x, rect.y, rect.width, hole.y - rect.y},
      {rect.x, holeBottom, rect.width, rect.y + rect.height - holeBottom},
      {rect.x, hole.y, hole.x - rect.x, hole.height},
      {holeRight, hole.y, rect.x + rect.width - holeRight, hole.height},
  };
  std::vector<Rect> visible;
  for (const Rect& band : bands) {
    // Drops bands where the hole touches an edge; a hole as large as the rect leaves none, and
    // nothing is drawn.
    if (band.width > 0.0f && band.height > 0.0f) visible.push_back(band);
  }
  return visible;
}

namespace {

bool HasPictures(const DrawList& list) {
  return std::any_of(list.items.begin(), list.items.end(), [](const DrawItem& item) {
    return item.kind == DrawItem::Kind::Quad && item.quad.texture != 0;
  });
}

}  // namespace

// Rebuilds frame from scratch: picks the coordinate space, finds the topmost item that hides the
// whole screen, then adds what lies above it, leaving out parts of plain quads that later ones
// cover.
void BuildUiFrame(const DrawList& list, const TextAtlas& atlas, int targetWidth, int targetHeight,
                  UiFrame& frame, const RenderTextures* textures) {
  frame.vertices.clear();
  frame.batches.clear();
  frame.backdrop.reset();
  // Items are placed in the list's own screen size when it has one. The shader divides by this
  // size, so a list laid out for 1280x720 still fills a larger target.
  const bool listSized = list.screenWidth > 0 && list.screenHeight > 0;
  frame.screen = glm::vec2(listSized ? list.screenWidth : targetWidth,
                           listSized ? list.screenHeight : targetHeight);
  std::size_t first = 0;
  // Runs from the last item down; testing before decrementing lets the unsigned index reach 0 and
  // stop. If item 5 covers the screen, drawing starts at 6 and the colour of item 5 goes into
  // backdrop. It gets no vertices, so Draw does not paint it.
  for (std::size_t i = list.items.size(); i-- > 0;) {
    if (CoversScreen(list.items[i], frame.screen)) {
      frame.backdrop = list.items[i].quad.color;
      first = i + 1;
      break;
    }
  }
  FrameBuilder builder(frame, textures);
  for (std::size_t i = first; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (item.kind == DrawItem::Kind::Quad && IsPlain(item.quad)) {
      DrawQuad band = item.quad;
      // A translucent plain quad is cut too, because what hides it is opaque and drawn later.
      for (const Rect& visible : VisibleBands(item.quad.rect, HiddenPart(list, i))) {
        band.rect = visible;
        builder.AddQuad(band);
      }
    } else if (item.kind == DrawItem::Kind::Quad) {
      builder.AddQuad(item.quad);
    } else {
      builder.AddText(item.text, atlas);
    }
  }
}

UiPass::UiPass(GfxDevice& device, const TextAtlas& atlas) : device_(device), atlas_(atlas) {
  const VertexLayout layout{sizeof(UiVertex),
                            {{0, VertexFormat::Float2, offsetof(UiVertex, x)},
                             {1, VertexFormat::Float2, offsetof(UiVertex, u)},
                             {2, VertexFormat::Float4, offsetof(UiVertex, r)},
                             {3, VertexFormat::Float2, offsetof(UiVertex, shape)}}};
  const auto shader = [&](const char* name, const char* fragment,
                          std::vector<std::string> samplers) {
    // Kept in shaders_ so that the destructor can release them.
    shaders_.push_back(
        device_.MakeShader({name, kVertexShader, fragment, {"uScreen"}, samplers, {}}));
    return shaders_.back();
  };
  const auto pipeline = [&](ShaderId made, BlendMode blend) {
    pipelines_.push_back(device_.MakePipeline({made, layout, blend, false}));
  };
  const ShaderId solid = shader("ui solid", kSolidFragmentShader, {});
  // In UiBatchKind order.
  pipeline(solid, BlendMode::Opaque);
  pipeline(shader("ui shape", kShapeFragmentShader, {}), BlendMode::Alpha);
  pipeline(shader("ui glyph", kGlyphFragmentShader, {"uAtlas"}), BlendMode::Alpha);
  pipeline(shader("ui picture", kPictureFragmentShader, {"uPicture"}), BlendMode::Alpha);
  // Shares its shader with the first pipeline and differs only in blending; translucent plain
  // rectangles use it.
  pipeline(solid, BlendMode::Alpha);
  atlasImage_ = device_.MakeImage(
      {atlas_.width(), atlas_.height(), PixelFormat::R8, atlas_.pixels().data(), kAtlasMipLevels});
  vertexBuffer_ = device_.MakeBuffer({BufferUsage::Stream, kInitialVertexBytes, nullptr});
}

UiPass::~UiPass() {
  device_.Destroy(vertexBuffer_);
  device_.Destroy(atlasImage_);
  // Pipelines go before the shaders they were made from.
  for (const PipelineId pipeline : pipelines_) device_.Destroy(pipeline);
  for (const ShaderId shader : shaders_) device_.Destroy(shader);
}

// The enum's value is the index, so a new kind needs its pipeline at the same position in the
// constructor.
PipelineId UiPass::PipelineFor(UiBatchKind kind) const {
  return pipelines_[static_cast<std::size_t>(kind)];
}

// Must run before Draw, which uses the frame and vertex buffer left here. An unchanged list at an
// unchanged target size returns the last frame without building or uploading.
const UiFrame& UiPass::Prepare(const DrawList& list, int targetWidth, int targetHeight,
                               const RenderTextures* textures) {
  // Lists with pictures are rebuilt each time: their images are looked up during the build, and
  // equal lists do not show that the lookup would still give the same ones.
  const bool same = built_ && targetWidth == builtWidth_ && targetHeight == builtHeight_ &&
                    !HasPictures(list) && list == builtList_;
  if (same) return frame_;
  BuildUiFrame(list, atlas_, targetWidth, targetHeight, frame_, textures);
  // Without vertices there are no batches either, so the buffer's old contents are not drawn.
  if (!frame_.vertices.empty()) {
    device_.UpdateBuffer(vertexBuffer_, frame_.vertices.data(),
                         frame_.vertices.size() * sizeof(UiVertex));
  }
  builtList_ = list;
  builtWidth_ = targetWidth;
  builtHeight_ = targetHeight;
  built_ = true;
  return frame_;
}

// Issues one draw per batch in list order, which is what puts later items on top.
void UiPass::Draw() {
  const glm::vec4 uniforms[] = {glm::vec4(frame_.screen, 0.0f, 0.0f)};
  for (const UiBatch& batch : frame_.batches) {
    device_.ApplyPipeline(PipelineFor(batch.kind));
    // Glyph batches carry no image of their own, so the atlas is put in here.
    const ImageId image = batch.kind == UiBatchKind::Glyph ? atlasImage_ : batch.image;
    device_.ApplyBindings({vertexBuffer_, {image}, {}, 0});
    device_.ApplyUniforms(uniforms, {});
    device_.Draw(batch.firstVertex, batch.vertexCount, 1);
  }
}

}  // namespace curbside::detail
