// The 3D pass on the dummy device: what is culled, how items share draws,
// what a steady frame makes and uploads, and what each quality level sets.
#include "engine/render/scene_pass.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gfx/dummy_device.h"
#include "engine/render/renderer.h"
#include "support/render_scenes.h"

namespace curbside::detail {
namespace {

// Draws whole frames through a Renderer on a DummyDevice and checks the counters and pass log that
// the device keeps. A test starts from Scene(), adds items with Item() and hands the result to
// Frame(), which resets the per-frame counters, draws and returns the device's stats; ViewPass()
// and ShadowPass() then pick single passes out of the log. The quality level is global, so the
// fixture sets it to 2 before and after its tests. The shadow fit at the end is plain matrix
// arithmetic and needs no device.
constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr float kAspect = static_cast<float>(kWidth) / kHeight;

glm::mat4 At(glm::vec3 position) {
  return glm::translate(glm::mat4(1.0f), position);
}

SceneItem Item(MeshId mesh, glm::vec3 position, bool isStatic = false) {
  SceneItem item;
  item.mesh = mesh;
  item.model = At(position);
  item.isStatic = isStatic;
  return item;
}

class ScenePassTest : public ::testing::Test {
 protected:
  // The level outlives a test, so one that changes it would otherwise pass its shadows, samples
  // and draw distance on to the next.
  void SetUp() override { QualitySettings::SetQualityLevel(2); }
  void TearDown() override { QualitySettings::SetQualityLevel(2); }

  // A camera at the origin looking down -z, and no shadows unless asked.
  RenderScene Scene() {
    RenderScene scene;
    scene.views.push_back(testing::LookAt(glm::vec3(0.0f), {0.0f, 0.0f, -1.0f}, kAspect));
    scene.sun.shadows = LightShadows::None;
    return scene;
  }

  const GfxStats& Frame(const RenderScene& scene) {
    // resourcesMade runs on across this reset, which lets tests compare it between frames. The
    // result refers to the device's own stats, so read it, or copy the numbers, before the next
    // call.
    device_.ResetFrameStats();
    renderer_.DrawToWindow(scene, DrawList{}, kWidth, kHeight);
    return device_.stats();
  }

  // The pass of the one camera view: the last 3D pass before the UI's.
  const PassRecord& ViewPass(const GfxStats& stats) {
    EXPECT_GE(stats.passLog.size(), 2u);
    return stats.passLog[stats.passLog.size() - 2];
  }

  const PassRecord* ShadowPass(const GfxStats& stats) {
    for (const PassRecord& pass : stats.passLog) {
      if (pass.target.kind == TargetKind::ShadowMap) return &pass;
    }
    return nullptr;
  }

  MeshId Box() { return renderer_.meshes().Get(Primitive::Box); }

  // Declared before the renderer, which is built on it and, as members go in reverse order,
  // destroyed first.
  DummyDevice device_;
  Renderer renderer_{device_, TextAtlas::Default()};
};

struct CullCase {
  const char* name;
  glm::vec3 position;
  bool drawn;
};

TEST_F(ScenePassTest, ItemsOutsideTheFrustumOrBeyondTheDrawDistanceAreNotDrawn) {
  const float drawDistance = CurrentQualityLevel().drawDistance;
  // At x = -9.6 the box spans -10.1 to -9.1 and reaches into the view although its centre is
  // outside; at -10.4 its right face is at -9.9, past even the 9.70 m at its back. At z = 0.2 the
  // centre is behind the camera but the front face is 0.3 m ahead. The 5 m either side of the draw
  // distance is more than the box's size, so those two cases are clear of the limit.
  const std::vector<CullCase> cases = {
      {"ahead", {0, 0, -10}, true},
      // The left edge is 9.24 m out at 10 m ahead and 9.70 m at 10.5 m; the box is 1 m wide.
      {"its centre past the left edge", {-9.6f, 0, -10}, true},
      {"just past the left edge", {-10.4f, 0, -10}, false},
      {"off to the left", {-30, 0, -10}, false},
      {"above the view", {0, 30, -10}, false},
      {"behind the camera", {0, 0, 10}, false},
      {"straddling the near plane", {0, 0, 0.2f}, true},
      {"within the draw distance", {0, 0, -(drawDistance - 5)}, true},
      {"beyond the draw distance", {0, 0, -(drawDistance + 5)}, false},
  };
  for (const bool isStatic : {false, true}) {
    for (const CullCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (isStatic ? " (static)" : " (moving)"));
      // The fixture's renderer lives through the loops, so a static case also shows that batches
      // kept from the case before are not drawn in place of the new item.
      RenderScene scene = Scene();
      scene.items.push_back(Item(Box(), c.position, isStatic));
      const PassRecord& view = ViewPass(Frame(scene));
      EXPECT_EQ(view.draws, c.drawn ? 1 : 0);
    }
  }
}

// The item is drawn when its bit and the mask share a set bit: 256 & ~256 is 0, so layer 8 is left
// out of a mask that lacks it, and a bit of 0 fits no mask, not even ~0.
struct LayerCase {
  std::uint32_t layerBit;
  std::uint32_t cullingMask;
  bool drawn;
};

TEST_F(ScenePassTest, AViewDrawsOnlyTheLayersOfItsCullingMask) {
  const std::vector<LayerCase> cases = {
      {1u, ~0u, true},      {1u << 8, ~0u, true}, {1u << 8, ~(1u << 8), false},
      {1u, 1u << 8, false}, {0u, ~0u, false},  // a layer outside 0 to 31
  };
  for (const bool isStatic : {false, true}) {
    for (const LayerCase& c : cases) {
      SCOPED_TRACE(std::to_string(c.layerBit) + " in " + std::to_string(c.cullingMask) +
                   (isStatic ? " (static)" : " (moving)"));
      RenderScene scene = Scene();
      scene.views[0].cullingMask = c.cullingMask;
      scene.items.push_back(Item(Box(), {0, 0, -10}, isStatic));
      scene.items.back().layerBit = c.layerBit;
      EXPECT_EQ(ViewPass(Frame(scene)).draws, c.drawn ? 1 : 0);
    }
  }
  // Two layers of statics in one cell are two batches, so that a view can leave one out.
  RenderScene scene = Scene();
  scene.items = {Item(Box(), {0, 0, -10}, true), Item(Box(), {1, 0, -10}, true)};
  scene.items[1].layerBit = 1u << 8;
  EXPECT_EQ(ViewPass(Frame(scene)).draws, 2);
  scene.views[0].cullingMask = 1u;
  EXPECT_EQ(ViewPass(Frame(scene)).draws, 1);
}

TEST_F(ScenePassTest, MovingItemsOfOneMeshAndTextureShareOneInstancedDraw) {
  RenderScene scene = Scene();
  // x runs from -5 to 4 and z from -20 to -69. The view reaches 18.5 m to each side at 20 m and
  // widens from there, so no box is culled and the instance count stays 50.
  for (int i = 0; i < 50; ++i) scene.items.push_back(Item(Box(), {i % 10 - 5.0f, 0, -20.0f - i}));
  const PassRecord& boxes = ViewPass(Frame(scene));
  EXPECT_EQ(boxes.draws, 1);
  EXPECT_EQ(boxes.instances, 50);
  EXPECT_EQ(Frame(scene).triangles, 50 * 12) << "twelve triangles a box, counted per instance";

  const MeshId sphere = renderer_.meshes().Get(Primitive::Sphere);
  for (int i = 0; i < 5; ++i) scene.items.push_back(Item(sphere, {0, 2, -10.0f - i}));
  const std::uint8_t red[] = {255, 0, 0, 255};
  const ImageId texture = renderer_.meshes().AddTexture(1, 1, red);
  scene.items.push_back(Item(Box(), {1, 1, -8}));
  scene.items.back().texture = texture;
  const PassRecord& mixed = ViewPass(Frame(scene));
  EXPECT_EQ(mixed.draws, 3) << "boxes, spheres, the textured box";
  EXPECT_EQ(mixed.instances, 56);
}

TEST_F(ScenePassTest, AStaticCityTakesAFewDozenDrawsAndMakesNothingAfterItsFirstFrame) {
  QualitySettings::SetQualityLevel(2);
  RenderScene scene = testing::BoxCity(renderer_.meshes(), 2000, 30, kAspect, 0.0f);
  const GfxStats& first = Frame(scene);
  EXPECT_GT(first.resourcesMade, 0);
  EXPECT_LE(first.draws, 60) << "static boxes merged, moving ones instanced";
  ASSERT_NE(ShadowPass(first), nullptr);
  const int made = device_.stats().resourcesMade;
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    // Built afresh each time, so the batches must be kept because the static items are equal, not
    // because they are the same objects. Only the last argument differs.
    scene = testing::BoxCity(renderer_.meshes(), 2000, 30, kAspect, 0.1f * frame);
    const GfxStats& stats = Frame(scene);
    EXPECT_EQ(stats.resourcesMade, made);
    EXPECT_EQ(stats.bufferUpdates, 1) << "only the moving items' instances";
    EXPECT_LE(stats.bytesUploaded, std::size_t{30 * 3 * 80}) << "at most every car in every pass";
    EXPECT_LE(stats.draws, 60);
  }

  const int live = device_.liveResources();
  scene.items[5].model = At({1000, 0, 1000});
  Frame(scene);
  EXPECT_EQ(device_.stats().resourcesMade, made + 1) << "a moved static item rebuilds the batches";
  EXPECT_EQ(device_.liveResources(), live) << "in place of the old ones";
}

struct LevelCase {
  int level;
  LightShadows light;
  int shadowMap;  // texels; 0: no shadow pass
  int samples;    // of the view's target
  bool software = false;
};

TEST_F(ScenePassTest, QualityLevelsSetShadowsTheirResolutionAndAntiAliasing) {
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  // The rows share one renderer, so each also tests the switch from the row before. The last
  // repeats an earlier one after the software rows: the four samples must come back.
  const std::vector<LevelCase> cases = {
      {0, LightShadows::Soft, 512, 1},
      {0, LightShadows::Hard, 512, 1},
      {0, LightShadows::None, 0, 1},
      {1, LightShadows::Soft, 1024, 1},
      {1, LightShadows::None, 0, 1},
      {2, LightShadows::Soft, 2048, 4},
      {2, LightShadows::Hard, 2048, 4},
      {2, LightShadows::None, 0, 4},
      // a CPU renderer keeps everything but the extra samples
      {2, LightShadows::Soft, 2048, 1, true},
      {1, LightShadows::Soft, 1024, 1, true},
      {2, LightShadows::Soft, 2048, 4},
  };
  RenderScene scene = Scene();
  scene.items.push_back(Item(Box(), {0, 0, -10}));
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " light " + std::to_string(static_cast<int>(c.light)) +
                 (c.software ? " software" : ""));
    QualitySettings::SetQualityLevel(c.level);
    device_.SetSoftwareRenderer(c.software);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
    scene.sun.shadows = c.light;
    const GfxStats& stats = Frame(scene);
    const PassRecord* shadow = ShadowPass(stats);
    EXPECT_EQ(shadow != nullptr ? shadow->target.width : 0, c.shadowMap);
    EXPECT_EQ(ViewPass(stats).target.samples, c.samples);
    EXPECT_EQ(stats.resolves, c.samples > 1 ? 1 : 0);
  }
  // The lowest level turns soft shadows into hard ones but gives none to a light that has none;
  // the highest leaves the light's choice alone.
  const std::vector<std::pair<LightShadows, LightShadows>> lowered = {
      {LightShadows::Soft, LightShadows::Hard},
      {LightShadows::Hard, LightShadows::Hard},
      {LightShadows::None, LightShadows::None}};
  for (const auto& [light, atLow] : lowered) {
    EXPECT_EQ(EffectiveShadows(light, QualityLevels()[0]), atLow);
    EXPECT_EQ(EffectiveShadows(light, QualityLevels()[2]), light);
  }
  EXPECT_LT(QualityLevels()[0].drawDistance, QualityLevels()[1].drawDistance);
  EXPECT_LT(QualityLevels()[1].drawDistance, QualityLevels()[2].drawDistance);

  // Levels out of range are clamped to the nearest one: -1 gives 0 and 7 gives 2.
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(ScenePassTest, ViewsDrawIntoTexturesFirstThenTheFrameByDepth) {
  RenderScene scene = Scene();
  scene.items.push_back(Item(Box(), {0, 0, -10}));
  const ViewTexture texture = renderer_.MakeRenderTexture(64, 32);
  RenderView overlay = scene.views[0];
  overlay.depth = 5.0f;
  overlay.rect = {0.5f, 0.5f, 0.5f, 0.5f};
  overlay.clear = ViewClear::DepthOnly;
  RenderView map = scene.views[0];
  map.depth = 9.0f;
  map.texture = texture;
  // The drawing order must not follow this list: the map comes first for its texture, despite
  // depth 9, then the main view, then the overlay at depth 5. The braces copy the old
  // scene.views[0] before the assignment replaces the vector.
  scene.views = {overlay, map, scene.views[0]};
  QualitySettings::SetQualityLevel(0);
  const GfxStats& stats = Frame(scene);
  ASSERT_EQ(stats.passLog.size(), 4u);
  EXPECT_EQ(stats.passLog[0].target.width, 64) << "the map";
  EXPECT_EQ(stats.passLog[1].viewport.width, kWidth) << "the main view, on the whole frame";
  EXPECT_TRUE(stats.passLog[1].action.clearColor);
  // The rect is in fractions of the frame: half of 320 by 200 puts the overlay at x = 160 with a
  // width of 160.
  const Viewport corner{kWidth / 2, kHeight / 2, kWidth / 2, kHeight / 2};
  EXPECT_EQ(stats.passLog[2].viewport.x, corner.x);
  EXPECT_EQ(stats.passLog[2].viewport.width, corner.width);
  EXPECT_FALSE(stats.passLog[2].action.clearColor) << "the overlay keeps what lies below";
  EXPECT_TRUE(stats.passLog[2].action.clearDepth);
  EXPECT_FALSE(stats.passLog[3].action.clearColor) << "the UI goes on top of the views";
  renderer_.Destroy(texture);
}

TEST_F(ScenePassTest, AFullScreenUiBackdropSkipsTheFramesViews) {
  RenderScene scene = Scene();
  scene.items.push_back(Item(Box(), {0, 0, -10}));
  DrawList menu;
  // The quad covers the whole target at alpha 1, so nothing of the scene could show through and
  // its passes can be left out.
  menu.AddQuad({{0, 0, kWidth, kHeight}, {0.1f, 0.2f, 0.3f, 1.0f}});
  device_.ResetFrameStats();
  renderer_.DrawToWindow(scene, menu, kWidth, kHeight);
  EXPECT_EQ(device_.stats().passes, 1);
  EXPECT_TRUE(device_.lastPassAction().clearColor);
}

TEST(ShadowFitTest, TheLightsBoxHoldsTheShadowedPartOfTheView) {
  const RenderView view = testing::LookAt({5, 20, 30}, {0, 0, 0}, 16.0f / 9.0f);
  const glm::vec3 sun = glm::normalize(glm::vec3(-1.0f, -1.5f, 0.6f));
  const ShadowFit fit = FitShadow(view, sun, 60.0f, 2048);
  const glm::mat4 toWorld = glm::inverse(view.projection * view.view);
  // Points of the view within 60 m of the camera, and a caster 100 m up-sun of one.
  for (const glm::vec3 ndc :
       {glm::vec3(0, 0, -1), glm::vec3(-1, -1, -1), glm::vec3(1, 1, -1), glm::vec3(1, -1, 0.9f)}) {
    glm::vec4 world = toWorld * glm::vec4(ndc, 1.0f);
    world /= world.w;
    const glm::vec3 eye(glm::inverse(view.view)[3]);
    if (glm::length(glm::vec3(world) - eye) > 60.0f) continue;
    // sun points the way the light travels, so subtracting it goes towards the sun. A caster there
    // can be outside the view and still shade it, and must not be cut off in depth.
    for (const glm::vec3 point : {glm::vec3(world), glm::vec3(world) - sun * 100.0f}) {
      const glm::vec4 clip = fit.viewProjection * glm::vec4(point, 1.0f);
      EXPECT_LE(glm::abs(clip.x), 1.0f);
      EXPECT_LE(glm::abs(clip.y), 1.0f);
      EXPECT_LE(glm::abs(clip.z), 1.0f);
    }
  }
  EXPECT_GT(fit.texelMetres, 0.0f);
  // Over 2048 texels, 0.2 m each would span about 410 m, so the bound keeps the box from growing
  // far past the 60 m it serves.
  EXPECT_LT(fit.texelMetres, 0.2f);
}

}  // namespace
}  // namespace curbside::detail
