// Draws a small sunlit scene with GL (offscreen, under Xvfb when there is
// one) at each quality level and checks regions of the picture: lit faces
// against unlit ones, and the shadow of a box on the ground.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/display.h"
#include "engine/render/quality_levels.h"
#include "support/glb_file.h"
#include "support/render_scenes.h"

namespace curbside::detail {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr float kAspect = static_cast<float>(kWidth) / kHeight;
constexpr float kTolerance = 12.0f;

using testing::sunlit_boxes::kBoxCentres;

struct Frame {
  std::vector<std::uint8_t> rgba;
  int width = 0;
  int height = 0;

  // Mean brightness (0..255) of the 5x5 pixels around a pixel.
  float Brightness(glm::ivec2 pixel) const {
    float sum = 0.0f;
    int count = 0;
    for (int y = pixel.y - 2; y <= pixel.y + 2; ++y) {
      for (int x = pixel.x - 2; x <= pixel.x + 2; ++x) {
        const auto i = static_cast<std::size_t>((y * width + x) * 4);
        sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0f;
        ++count;
      }
    }
    return sum / static_cast<float>(count);
  }
};

// The pixel (rows from the top) where a world point lands in a view.
glm::ivec2 PixelOf(const RenderView& view, glm::vec3 world, int width, int height) {
  const glm::vec4 clip = view.projection * view.view * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(width)),
          static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(height))};
}

// Points on the scene's surfaces; the geometry is in the comments of
// SunlitBoxes: the sun travels along (-1, -1.5, 0.6).
const glm::vec3 kLitTop = kBoxCentres[0] + glm::vec3(0.0f, 1.0f, 0.0f);
const glm::vec3 kUnlitFront = kBoxCentres[0] + glm::vec3(0.0f, 0.0f, 1.0f);
// Towards the sun from here the ray meets the second box's -x face at y = 0.75.
const glm::vec3 kShadowedGround{1.5f, 0.0f, -1.5f};
// Towards the sun from here the ray passes over the first box.
const glm::vec3 kOpenGround{-6.0f, 0.0f, 4.0f};

class SceneSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override { display_ = Display::OpenOffscreen(kWidth, kHeight); }
  void TearDown() override { QualitySettings::SetQualityLevel(2); }

  Frame Draw(const RenderScene& scene) {
    Renderer& renderer = display_->renderer();
    renderer.DrawOffscreen(scene, DrawList{}, kWidth, kHeight);
    return {renderer.ReadOffscreen(), kWidth, kHeight};
  }

  std::unique_ptr<Display> display_;
};

struct ShadowCase {
  int quality;
  LightShadows light;
  bool shadowOnGround;
};

TEST_F(SceneSmokeTest, LitFacesOutshineUnlitOnesAndShadowsFollowTheQualityLevel) {
  const std::vector<ShadowCase> cases = {
      {2, LightShadows::Soft, true}, {2, LightShadows::Hard, true},  {1, LightShadows::Soft, true},
      {0, LightShadows::Soft, true}, {2, LightShadows::None, false}, {0, LightShadows::None, false},
  };
  RenderScene scene = testing::SunlitBoxes(display_->renderer().meshes(), kAspect);
  const RenderView& view = scene.views[0];
  for (const ShadowCase& c : cases) {
    SCOPED_TRACE(QualitySettings::names()[static_cast<std::size_t>(c.quality)] + " light " +
                 std::to_string(static_cast<int>(c.light)));
    QualitySettings::SetQualityLevel(c.quality);
    scene.sun.shadows = c.light;
    const Frame frame = Draw(scene);
    const float top = frame.Brightness(PixelOf(view, kLitTop, kWidth, kHeight));
    const float front = frame.Brightness(PixelOf(view, kUnlitFront, kWidth, kHeight));
    EXPECT_GT(top, front + 40.0f) << "a box's top against its front";
    const float shadowed = frame.Brightness(PixelOf(view, kShadowedGround, kWidth, kHeight));
    const float open = frame.Brightness(PixelOf(view, kOpenGround, kWidth, kHeight));
    if (c.shadowOnGround) {
      EXPECT_LT(shadowed, open - 40.0f) << "the ground in the second box's shadow";
    } else {
      EXPECT_NEAR(shadowed, open, kTolerance) << "no shadow on the ground";
    }
  }
}

TEST_F(SceneSmokeTest, AViewDrawsOnlyInsideItsRectAndIntoARenderTexture) {
  Renderer& renderer = display_->renderer();
  RenderScene scene = testing::SunlitBoxes(renderer.meshes(), kAspect / 2.0f);
  scene.views[0].rect = {0.0f, 0.0f, 0.5f, 1.0f};
  const ViewTexture texture = renderer.MakeRenderTexture(64, 64);
  // From 60 m up it sees 69 m across, more than the ground's 40.
  RenderView map = testing::LookAt({0.0f, 60.0f, 0.01f}, glm::vec3(0.0f), 1.0f);
  map.texture = texture;
  map.clearColor = {1.0f, 0.0f, 1.0f, 1.0f};
  scene.views.push_back(map);
  const Frame frame = Draw(scene);

  const glm::vec3 nearGround{0.0f, 0.0f, 6.0f};  // in the narrow view, out of every shadow
  const float open = frame.Brightness(PixelOf(scene.views[0], nearGround, kWidth / 2, kHeight));
  EXPECT_GT(open, 60.0f) << "the ground in the left half";
  EXPECT_LT(frame.Brightness({kWidth * 3 / 4, kHeight / 2}), 40.0f) << "the right half is bare";

  const Frame seen{renderer.ReadRenderTexture(texture), 64, 64};
  const float ground = seen.Brightness({32, 32});
  EXPECT_GT(ground, 60.0f) << "the map shows the ground";
  const auto corner = glm::ivec3(seen.rgba[0], seen.rgba[1], seen.rgba[2]);
  EXPECT_EQ(corner, glm::ivec3(255, 0, 255)) << "outside the 40 m ground: the map's clear";
  renderer.Destroy(texture);
}

// A model whose texture is wider than any GPU takes: one line, the model
// drawn in its colours, and no GL error left behind for the frame.
TEST_F(SceneSmokeTest, AModelTextureTheGpuRefusesIsToldOnceAndTheFrameStillDraws) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("curbside-wide-texture-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const testing::glb::TriangleFile file = testing::glb::TriangleBinary(1 << 16, 1);
  const testing::glb::Bytes wide = testing::glb::Glb(testing::glb::TriangleJson(file), file.bin);
  std::ofstream(dir / "wide.glb", std::ios::binary)
      .write(reinterpret_cast<const char*>(wide.data()), static_cast<std::streamsize>(wide.size()));
  MeshLibrary& meshes = display_->renderer().meshes();
  meshes.SetModelDirectory(dir);
  const std::size_t mark = LogMark();

  const MeshId model = meshes.Find("wide");
  fs::remove_all(dir);
  ASSERT_TRUE(model.valid());
  EXPECT_FALSE(meshes.Find(model)->partImages[0].valid());
  EXPECT_EQ(meshes.Find("wide"), model) << "not tried again";
  const auto lines = LoggedSince(mark).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("image 0 cannot be used (an image of 65536 x 1 pixels is larger than"),
            std::string::npos)
      << lines[0];
  RenderScene scene = testing::SunlitBoxes(meshes, kAspect);
  scene.items.push_back(scene.items.back());
  scene.items.back().mesh = model;
  EXPECT_NO_THROW(Draw(scene));
}

TEST(SceneSmokeWindowTest, DrawsTheSceneIntoAWindowAtEveryLevel) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  auto display = Display::OpenWindow(kWidth, kHeight, "Curbside scene smoke test");
  const RenderScene scene = testing::SunlitBoxes(display->renderer().meshes(), kAspect);
  for (int level = 0; level < 3; ++level) {
    QualitySettings::SetQualityLevel(level);
    display->Present(scene, DrawList{});
  }
  // Reading back reports any GL error the window frames left behind.
  display->renderer().DrawOffscreen(scene, DrawList{}, kWidth, kHeight);
  EXPECT_NO_THROW(display->renderer().ReadOffscreen());
  QualitySettings::SetQualityLevel(2);
}

}  // namespace
}  // namespace curbside::detail
