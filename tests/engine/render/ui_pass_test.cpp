// Batching of the UI pass, and the calls a frame makes on a device (the
// dummy one, so that the same code runs without GL).
#include "engine/render/ui_pass.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/render/gfx/dummy_device.h"
#include "engine/render/renderer.h"

namespace curbside::detail {
namespace {

// Feeds hand-made draw lists to BuildUiFrame() and compares the batches, the vertex count and the
// backdrop that come out, then draws such lists through a Renderer on a dummy device and compares
// its counters. Quad(), Text(), Picture() and List() build the input. A frame is built in list
// order: neighbours of one kind share a batch, covered parts of plain rects are dropped, and an
// opaque rect over the whole screen becomes the clear colour. The renderer tests depend on the
// order of their frames, since reuse is judged against the frame before.
constexpr int kWidth = 320;
constexpr int kHeight = 200;
const glm::vec4 kOpaque{0.2f, 0.3f, 0.4f, 1.0f};

DrawItem Quad(Rect rect, glm::vec4 color = kOpaque, Image::Shape shape = Image::Shape::Rectangle,
              bool radial = false, float fill = 1.0f) {
  // Filled by position, so the values must keep the order in which DrawItem and its quad declare
  // their fields.
  return {DrawItem::Kind::Quad, {rect, color, shape, radial, fill}, {}};
}

// Two visible glyphs: twelve vertices.
DrawItem Text(Rect rect = {10, 10, 200, 40}) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text.rect = rect;
  item.text.text = "ab";
  item.text.fontSize = 20.0f;
  return item;
}

const Rect kWholeScreen{0, 0, kWidth, kHeight};
const Rect kCorner{10, 10, 50, 50};

DrawList List(std::vector<DrawItem> items, bool sized = true) {
  DrawList list;
  // Without a size the list keeps its default screen fields, and the target's own size decides
  // what counts as full screen.
  if (sized) {
    list.screenWidth = kWidth;
    list.screenHeight = kHeight;
  }
  list.items = std::move(items);
  return list;
}

using Batches = std::vector<std::pair<UiBatchKind, int>>;  // kind, vertices

struct FrameCase {
  const char* name;
  DrawList list;
  Batches batches;
  std::optional<glm::vec4> backdrop;
};

TEST(UiFrameTest, BatchesRunsOfOneKindAndFoldsAFullScreenBackdropIntoTheClear) {
  using K = UiBatchKind;
  const glm::vec4 red{1, 0, 0, 1};
  const glm::vec4 translucent{1, 1, 1, 0.5f};
  // A quad is 6 vertices, so the counts tell how many rectangles are left. The card at {40, 40,
  // 100, 50} lies inside the dim panel and leaves four bands, 24 vertices. The red card takes the
  // top 20 of the 50 rows of kCorner, so one band, the small rect and the card make 18. The quad
  // at {-5, -5} reaches to 395 by 295 and so covers the screen. Text and discs are not cut: the
  // disc under the last opaque rect still draws its 6.
  const std::vector<FrameCase> cases = {
      {"backdrop and two texts",
       List({Quad(kWholeScreen), Text(), Text()}),
       {{K::Glyph, 24}},
       kOpaque},
      {"what lies under the backdrop is not drawn",
       List({Quad(kCorner, red), Text(), Quad({-5, -5, 400, 300}), Quad(kCorner, red)}),
       {{K::Solid, 6}},
       kOpaque},
      {"the topmost backdrop wins",
       List({Quad(kWholeScreen, red), Quad(kWholeScreen)}),
       {},
       kOpaque},
      {"a translucent screen blends its plain colour",
       List({Quad(kWholeScreen, translucent)}),
       {{K::Tint, 6}},
       std::nullopt},
      {"a translucent disc keeps its edge",
       List({Quad(kCorner, translucent, Image::Shape::Circle)}),
       {{K::Shape, 6}},
       std::nullopt},
      {"a disc is no backdrop",
       List({Quad(kWholeScreen, kOpaque, Image::Shape::Circle)}),
       {{K::Shape, 6}},
       std::nullopt},
      {"a part-filled sweep is no backdrop",
       List({Quad(kWholeScreen, kOpaque, Image::Shape::Rectangle, true, 0.5f)}),
       {{K::Shape, 6}},
       std::nullopt},
      {"a short rect is no backdrop",
       List({Quad({0, 0, kWidth, kHeight - 1})}),
       {{K::Solid, 6}},
       std::nullopt},
      {"opaque rects share a draw",
       List({Quad(kCorner), Quad({100, 10, 20, 20}, red)}),
       {{K::Solid, 12}},
       std::nullopt},
      {"list order is kept",
       List({Quad(kCorner), Text(), Quad(kCorner, translucent), Quad({100, 100, 5, 5})}),
       {{K::Solid, 6}, {K::Glyph, 12}, {K::Tint, 6}, {K::Solid, 6}},
       std::nullopt},
      {"a dim panel is drawn only around the opaque card over it",
       List({Quad({0, 0, kWidth, kHeight - 1}, translucent), Text(), Quad({40, 40, 100, 50})}),
       {{K::Tint, 24}, {K::Glyph, 12}, {K::Solid, 6}},
       std::nullopt},
      {"a card over the top edge leaves one band",
       List({Quad(kCorner), Quad({0, 0, 30, 5}), Quad({10, 10, 50, 20}, red)}),
       {{K::Solid, 6 + 6 + 6}},
       std::nullopt},
      {"what is wholly covered is not drawn, a translucent or round cover hides nothing",
       List({Quad(kCorner, red), Quad(kCorner, translucent),
             Quad(kCorner, kOpaque, Image::Shape::Circle), Quad(kCorner)}),
       {{K::Shape, 6}, {K::Solid, 6}},
       std::nullopt},
      {"invisible items draw nothing",
       List({Quad(kCorner, {1, 1, 1, 0}), Quad({10, 10, 0, 20}),
             Quad(kCorner, kOpaque, Image::Shape::Circle, true, 0.0f)}),
       {},
       std::nullopt},
      {"a list without a size covers the target", List({Quad(kWholeScreen)}, false), {}, kOpaque},
  };
  UiFrame frame;
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One UiFrame serves all the cases, so the builder must clear what the case before left in it.
    BuildUiFrame(c.list, TextAtlas::Default(), kWidth, kHeight, frame);
    Batches batches;
    int next = 0;
    for (const UiBatch& batch : frame.batches) {
      EXPECT_EQ(batch.firstVertex, next) << "batches follow each other in the buffer";
      next += batch.vertexCount;
      batches.emplace_back(batch.kind, batch.vertexCount);
    }
    EXPECT_EQ(batches, c.batches);
    // The batches account for the whole buffer; no vertices are left over from a quad that was cut
    // or dropped.
    EXPECT_EQ(static_cast<int>(frame.vertices.size()), next);
    EXPECT_EQ(frame.backdrop, c.backdrop);
  }
}

TEST(UiFrameTest, TheBandsAroundAHoleAndTheHoleCoverEachPixelOnce) {
  const Rect panel{10.5f, 20.0f, 100.0f, 60.25f};
  // The holes lie inside the panel, along its whole left side, in its bottom right corner, and
  // over all of it, which leaves no band.
  for (const Rect hole :
       {Rect{30, 30, 20, 10}, Rect{10.5f, 20, 40, 60.25f}, Rect{60, 50, 50.5f, 30.25f}, panel}) {
    SCOPED_TRACE(hole.x);
    const std::vector<Rect> bands = VisibleBands(panel, hole);
    // Steps of 0.5 are exact in a float, and the grid starts and ends outside the panel. Points
    // fall right on shared edges, so an edge may belong to only one of the rects it parts.
    for (float y = 19.5f; y < 82.0f; y += 0.5f) {
      for (float x = 10.0f; x < 112.0f; x += 0.5f) {
        const glm::vec2 point{x, y};
        const auto covering = std::count_if(bands.begin(), bands.end(),
                                            [&](const Rect& b) { return b.Contains(point); });
        const int expected = panel.Contains(point) && !hole.Contains(point) ? 1 : 0;
        ASSERT_EQ(covering, expected) << x << ", " << y;
      }
    }
  }
}

DrawItem Picture(Rect rect, const RenderTexture& texture) {
  DrawItem item = Quad(rect, glm::vec4(1.0f));
  // The quad carries only the texture's serial; BuildUiFrame() finds the image through the
  // RenderTextures it is given.
  item.quad.texture = texture.serial();
  return item;
}

TEST(UiFrameTest, PicturesShowTheirRenderTexturesImageRightWayUpAndNothingBeforeItIsMade) {
  DummyDevice device;
  RenderTextures textures(device);
  RenderTexture map;
  RenderTexture unused;
  // Asking for map's target makes it; unused is never asked for, so its picture has no image and
  // is left out without splitting the run of the others.
  const ImageId image = textures.Of(map).image;
  UiFrame frame;
  BuildUiFrame(List({Quad(kCorner), Picture(kCorner, map), Picture({70, 10, 20, 20}, map),
                     Picture(kCorner, unused), Picture(kWholeScreen, map)}),
               TextAtlas::Default(), kWidth, kHeight, frame, &textures);
  EXPECT_FALSE(frame.backdrop.has_value()) << "a picture over the screen is no clear colour";
  ASSERT_EQ(frame.batches.size(), 2u);
  EXPECT_EQ(frame.batches[1].kind, UiBatchKind::Picture);
  EXPECT_EQ(frame.batches[1].image, image);
  EXPECT_EQ(frame.batches[1].vertexCount, 18) << "one draw for the three of one image";
  // The target's rows run bottom up: the quad's top edge reads v = 1.
  const UiVertex& topLeft = frame.vertices[static_cast<std::size_t>(frame.batches[1].firstVertex)];
  EXPECT_EQ(topLeft.y, kCorner.y);
  EXPECT_EQ(topLeft.v, 1.0f);

  BuildUiFrame(List({Picture(kCorner, map)}), TextAtlas::Default(), kWidth, kHeight, frame);
  EXPECT_TRUE(frame.batches.empty()) << "without render textures there is nothing to show";
}

TEST(RendererTest, FramesReuseEveryResourceAndUploadOnlyWhatChanged) {
  DummyDevice device;
  Renderer renderer(device, TextAtlas::Default());
  const int made = device.stats().resourcesMade;
  EXPECT_GT(made, 0);
  DrawList menu = List({Quad(kWholeScreen), Text(), Quad(kCorner), Text()});
  DrawList longer = menu;
  longer.items[3].text.text = "abc";
  DrawList moved = menu;
  // A shift of one pixel leaves the counts as they were, so only a comparison of the items' values
  // can notice it.
  moved.items[2].quad.rect.x += 1.0f;
  struct Frame {
    const DrawList* list;
    int width;
    int uploads;
    int vertices;
  };
  // The backdrop goes into the clear, leaving 12 + 6 + 12 = 30 vertices; a third glyph adds 6. The
  // order of the rows matters, since a row's uploads depend on the frame before: the last uploads
  // an unchanged list again because the target is half as wide.
  const Frame frames[] = {{&menu, kWidth, 1, 30},     {&menu, kWidth, 0, 30},
                          {&menu, kWidth, 0, 30},     {&longer, kWidth, 1, 36},
                          {&longer, kWidth, 0, 36},   {&moved, kWidth, 1, 30},
                          {&moved, kWidth / 2, 1, 30}};
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    const Frame& frame = frames[i];
    SCOPED_TRACE(i);
    device.ResetFrameStats();
    renderer.DrawToWindow(*frame.list, frame.width, kHeight);
    EXPECT_EQ(device.stats().resourcesMade, made);
    EXPECT_EQ(device.stats().passes, 1);
    EXPECT_EQ(device.stats().bufferUpdates, frame.uploads)
        << "built and uploaded again only when the list or the target changed";
    EXPECT_EQ(device.stats().draws, 3);
    EXPECT_EQ(device.stats().vertices, frame.vertices) << "the text's new glyph is drawn";
    EXPECT_EQ(device.lastPassAction().color, kOpaque);
    EXPECT_FALSE(device.lastPassAction().clearDepth);
  }

  device.ResetFrameStats();
  renderer.DrawToWindow(List({}), kWidth, kHeight);
  EXPECT_EQ(device.stats().passes, 1) << "an empty UI still clears";
  EXPECT_EQ(device.stats().bufferUpdates, 0);
  EXPECT_EQ(device.stats().draws, 0);
  // The backdrop of the frames before must not linger as the clear colour.
  EXPECT_NE(device.lastPassAction().color, kOpaque);
}

TEST(RendererTest, TheOffscreenTargetFollowsTheSizeAndIsMadeOnlyWhenItChanges) {
  DummyDevice device;
  Renderer renderer(device, TextAtlas::Default());
  EXPECT_TRUE(renderer.ReadOffscreen().empty());
  const int made = device.stats().resourcesMade;
  renderer.DrawOffscreen(List({Text()}), kWidth, kHeight);
  // The second draw has the same size, so both together make one target.
  renderer.DrawOffscreen(List({Text()}), kWidth, kHeight);
  EXPECT_EQ(device.stats().resourcesMade, made + 1);
  // Four bytes a pixel: 320 x 200 x 4 = 256000.
  EXPECT_EQ(renderer.ReadOffscreen().size(), std::size_t{kWidth * kHeight * 4});

  renderer.DrawOffscreen(List({Text()}), 64, 32);
  EXPECT_EQ(device.stats().resourcesMade, made + 2);
  EXPECT_EQ(renderer.offscreenWidth(), 64);
  EXPECT_EQ(renderer.ReadOffscreen().size(), std::size_t{64 * 32 * 4});
}

}  // namespace
}  // namespace curbside::detail
