// The UI on top of a frame: every quad, disc, radial fill and glyph of a
// DrawList goes into one vertex buffer, uploaded when the list changes, and
// is drawn in list order with as few draws as the order allows. Opaque
// rectangles draw without blending, translucent ones with the cheapest
// blend, and neither where an opaque one listed later paints over it; the
// topmost opaque rectangle that covers the whole screen becomes the pass's
// clear colour and hides everything listed before it.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/gfx/gfx_device.h"
#include "engine/render/render_textures.h"
#include "engine/render/text_atlas.h"
#include "engine/ui/draw_list.h"

namespace curbside::detail {

struct UiVertex {
  float x, y;        // list pixels
  float u, v;        // -1..1 across a quad, or atlas coordinates for a glyph
  float r, g, b, a;  // straight alpha
  float shape;       // 0 rectangle, 1 disc
  float fill;        // share of the clockwise sweep from 12 o'clock; 1 draws all
};

// Each kind is one pipeline; a run of items of one kind (and one image,
// for pictures) is one draw. A translucent plain rectangle (a panel's dim)
// blends with the solid colour's shader: the shape shader's per-pixel
// edge and sweep work would change none of its pixels.
enum class UiBatchKind { Solid, Shape, Glyph, Picture, Tint };

struct UiBatch {
  UiBatchKind kind = UiBatchKind::Solid;
  int firstVertex = 0;
  int vertexCount = 0;
  ImageId image;  // of a Picture batch
};

struct UiFrame {
  std::vector<UiVertex> vertices;  // six per visible quad or glyph
  std::vector<UiBatch> batches;
  std::optional<glm::vec4> backdrop;  // colour of an opaque rectangle over the whole screen
  glm::vec2 screen{0.0f};             // list pixels mapped onto the whole target
};

// What shows of `rect` around `hole` (a part of it that something opaque
// covers later): up to four bands whose edges meet the hole's, so that
// together with it they cover each pixel of the rectangle once.
std::vector<Rect> VisibleBands(const Rect& rect, const Rect& hole);

// Fills frame (keeping its storage) from a list drawn onto a target of
// targetWidth x targetHeight pixels (the list's own screen size wins).
// Quads of render textures show the images textures made for them, and
// nothing where there is none yet.
void BuildUiFrame(const DrawList& list, const TextAtlas& atlas, int targetWidth, int targetHeight,
                  UiFrame& frame, const RenderTextures* textures = nullptr);

class UiPass {
 public:
  // Makes the pass's shaders, pipelines, atlas image and vertex buffer once.
  UiPass(GfxDevice& device, const TextAtlas& atlas);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Builds and uploads this frame's vertices, unless the list and target are
  // those of the last frame built (without render textures, whose images may
  // change under the same list); returns the frame for its backdrop.
  const UiFrame& Prepare(const DrawList& list, int targetWidth, int targetHeight,
                         const RenderTextures* textures = nullptr);
  // Draws the prepared frame inside the current pass.
  void Draw();

 private:
  PipelineId PipelineFor(UiBatchKind kind) const;

  GfxDevice& device_;
  const TextAtlas& atlas_;
  std::vector<ShaderId> shaders_;
  std::vector<PipelineId> pipelines_;  // by UiBatchKind
  ImageId atlasImage_;
  BufferId vertexBuffer_;
  UiFrame frame_;
  // What frame_ and the buffer were made of.
  DrawList builtList_;
  int builtWidth_ = 0;
  int builtHeight_ = 0;
  bool built_ = false;
};

}  // namespace curbside::detail
