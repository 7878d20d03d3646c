// The first level drawn in a window with GL, as a player sees it, and
// checked region by region: from the chase camera (sky, street, the taxi,
// the HUD's clock), from the side camera of the boarding stage, and at the
// Low and High quality levels. The screenshots are kept in the folder named
// by CURBSIDE_SHOT_DIR (the build's tests/smoke/level-shots) for a person
// to look at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/render/display.h"
#include "engine/scene/scene_loads.h"
#include "game/presentation/fps_display.h"
#include "platform/engine.h"
#include "support/screenshot_picture.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool Yellow(Rgb c) {
  return c.r > 150.0f && c.g > 110.0f && c.b < 80.0f && c.r > c.b + 100.0f;
}
bool SkyBlue(Rgb c) {
  return c.b > c.r + 40.0f && c.b > 150.0f;
}
// The mini-map's route: a deeper blue than the sky, which the map never shows.
bool RouteBlue(Rgb c) {
  return c.b > 150.0f && c.b > c.r + 90.0f && c.b > c.g + 25.0f;
}
// Paving stone: a light grey, where grass is green.
bool PavementGrey(Rgb c) {
  return c.brightness() > 150.0f && std::abs(c.r - c.g) < 15.0f && std::abs(c.g - c.b) < 20.0f;
}
bool White(Rgb c) {
  return c.r > 225.0f && c.g > 225.0f && c.b > 225.0f;
}

// The mini-map's picture on a 1280 x 720 screen: 192 x 152 pixels centred
// 120 px from the right edge and 180 px from the top.
constexpr int kMapLeft = 1064;
constexpr int kMapTop = 104;
constexpr int kMapRight = 1256;
constexpr int kMapBottom = 256;

// Views that draw on the screen rather than into a texture.
int ScreenViews(const detail::RenderScene& scene) {
  return static_cast<int>(std::count_if(scene.views.begin(), scene.views.end(),
                                        [](const auto& view) { return !view.texture; }));
}

class LevelSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    QualitySettings::SetQualityLevel(2);
    PreferenceStore::SetInt("Level", 1);
    PreferenceStore::SetInt("On", 1);
    PreferenceStore::SetInt("Vehicle", 0);
    detail::LoadSceneNow("Game Play");
    // The taxi settles on its wheels and the chase camera swings in behind it.
    world_.StepSeconds(2.0f);
    world_.runtime().AttachDisplay(
        detail::Display::OpenWindow(kWidth, kHeight, "Curbside level smoke test"));
  }
  void TearDown() override { QualitySettings::SetQualityLevel(2); }

  // A few frames into the window, then the frame as PNG, read back.
  Picture Shoot(const std::string& name) {
    world_.Step(3);
    return Save(name);
  }
  // The frame as it stands, drawn again offscreen.
  Picture Save(const std::string& name) {
    const std::filesystem::path path = ShotDirectory("curbside-level-shots") / (name + ".png");
    world_.runtime().SaveScreenshot(path.string());
    Picture picture = ReadPng(path);
    EXPECT_EQ(picture.width, kWidth) << path;
    EXPECT_EQ(picture.height, kHeight) << path;
    return picture;
  }

  TestWorld world_;
};

// At every quality level, as a player would pick it.
TEST_F(LevelSmokeTest, TheChaseCameraShowsSkyStreetTaxiAndClock) {
  for (int level = 0; level < 3; ++level) {
    const std::string name = QualitySettings::names()[static_cast<std::size_t>(level)];
    SCOPED_TRACE(name);
    QualitySettings::SetQualityLevel(level);
    const Picture shot = Shoot("level1_chase_" + name);
    ASSERT_EQ(shot.width, kWidth);
    const detail::RenderScene& scene = world_.runtime().lastRenderScene();
    ASSERT_EQ(ScreenViews(scene), 1) << "the chase camera alone";
    ASSERT_EQ(scene.views.size(), 2u) << "and the mini-map's";
    EXPECT_GT(scene.items.size(), 1000u) << "the city, the taxi and the passengers";

    // Above the street's far end: sky. Below the taxi: road, grey and darker than the sky.
    const Rgb sky = shot.Mean(600, 10, 680, 40);
    EXPECT_TRUE(SkyBlue(sky)) << sky.r << " " << sky.g << " " << sky.b;
    const Rgb road = shot.Mean(560, 560, 720, 640);
    EXPECT_LT(std::abs(road.b - road.r), 25.0f) << "grey asphalt";
    EXPECT_LT(road.brightness(), sky.brightness() - 60.0f);
    // The pavement right of the road, nearer than the grass behind it.
    const Rgb pavement = shot.Mean(790, 310, 900, 350);
    EXPECT_TRUE(PavementGrey(pavement)) << pavement.r << " " << pavement.g << " " << pavement.b;
    // The taxi from behind, at the centre of the lower half (its rear
    // window and bumper are dark).
    EXPECT_GT(shot.Count(540, 360, 740, 480, Yellow), 3500) << "a yellow taxi at the centre-bottom";
    EXPECT_LT(shot.Count(0, 360, 300, 480, Yellow), 500) << "and nowhere near the edge";
    // Its shadow on the road beside it, to the left of the sunlit side.
    EXPECT_LT(shot.Mean(543, 380, 556, 450).brightness(), road.brightness() - 8.0f)
        << "the taxi's shadow";
    // The clock's white digits at the top left.
    EXPECT_GT(shot.Count(30, 25, 170, 75, [](Rgb c) { return c.brightness() > 230.0f; }), 300);
  }
}

// The test world runs on the virtual clock, 1/60 s a frame, as a script
// does; frames held back to at least 80 ms each can show no more than 12.
TEST_F(LevelSmokeTest, TheFrameRateOverlayCountsTheWindowsFrames) {
  auto* overlay = GameObject::Create("FrameRate")->AddComponent<FpsDisplay>();
  for (int frame = 0; frame < 12; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    world_.Step();
  }
  EXPECT_GT(overlay->fps, 0);
  EXPECT_LE(overlay->fps, 12);
}

TEST_F(LevelSmokeTest, TheSideCameraTakesOverWhenTheBoardingStageSwitchesCameras) {
  GameObject::Find("Main Camera")->GetComponent<Camera>()->SetEnabled(false);
  GameObject::Find("Taxi0/SideCamera")->SetActive(true);
  const Picture shot = Shoot("level1_side");
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(ScreenViews(world_.runtime().lastRenderScene()), 1) << "the side camera alone";
  // Seen from the kerb the taxi is long and low: a wide band of yellow across
  // the middle, wider than from behind even where its wheels cross it, with
  // the wheels black below it.
  const int bodyRow = 460;
  const int yellowAcross = shot.Count(300, bodyRow - 5, 980, bodyRow + 5, Yellow) / 10;
  EXPECT_GT(yellowAcross, 190) << "yellow pixels along the body";
  EXPECT_GT(shot.Count(520, 470, 860, 530, [](Rgb c) { return c.brightness() < 30.0f; }), 1500)
      << "the wheels";
  EXPECT_GT(shot.Count(0, 0, kWidth, 120, SkyBlue), 2000) << "sky over the street behind";
}

// A window under Xvfb has no touch screen: the key legend stands at the
// bottom left and the pedals are not drawn. A finger on the screen, through
// SDL's own touch events, brings the pedals up and puts the legend away.
TEST_F(LevelSmokeTest, TheFirstTouchSwapsTheKeyLegendForThePedals) {
  const auto legendGold = [](const Picture& shot) { return shot.Count(20, 510, 300, 700, Yellow); };
  // The white caption "Gas" on its pedal.
  const auto gasCaption = [](const Picture& shot) {
    return shot.Count(1130, 570, 1210, 610, White);
  };
  const Picture desk = Shoot("level1_keys");
  ASSERT_EQ(desk.width, kWidth);
  EXPECT_GT(legendGold(desk), 400) << "the legend's gold key names";
  EXPECT_LT(gasCaption(desk), 20) << "no pedal";

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 1;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.4f;  // on the street, where nothing is pressed
  SDL_PushEvent(&finger);
  finger.type = SDL_FINGERUP;
  SDL_PushEvent(&finger);
  const Picture touched = Shoot("level1_touched");
  ASSERT_EQ(touched.width, kWidth);
  EXPECT_LT(legendGold(touched), 40) << "the legend is gone";
  EXPECT_GT(gasCaption(touched), 150) << "the gas pedal's caption";
  EXPECT_TRUE(Input::touchScreen());
}

// The first level's pick-up marker lies straight ahead along the taxi's
// street, at the map's top edge: the map shows the taxi's white pin at its
// centre, the blue route running up from it and the gold marker at its end,
// while the chase view shows no route at all.
TEST_F(LevelSmokeTest, TheMiniMapShowsTheTaxiTheRouteAndTheMarker) {
  const Picture shot = Shoot("level1_minimap");
  ASSERT_EQ(shot.width, kWidth);
  const int mapCentreX = (kMapLeft + kMapRight) / 2;
  const int mapCentreY = (kMapTop + kMapBottom) / 2;
  EXPECT_GT(shot.Count(mapCentreX - 10, mapCentreY - 12, mapCentreX + 10, mapCentreY + 8, White),
            60)
      << "the taxi's pin";
  const int routeAhead =
      shot.Count(mapCentreX - 12, kMapTop, mapCentreX + 12, mapCentreY - 12, RouteBlue);
  EXPECT_GT(routeAhead, 150) << "the route, up the picture from the pin";
  EXPECT_LT(shot.Count(mapCentreX - 12, mapCentreY + 12, mapCentreX + 12, kMapBottom, RouteBlue),
            routeAhead / 10)
      << "and not behind the taxi";
  EXPECT_GT(shot.Count(mapCentreX - 14, kMapTop, mapCentreX + 14, kMapTop + 24, Yellow), 80)
      << "the marker's gold pin at the top edge";
  // Left of the blue rewind button.
  EXPECT_LT(shot.Count(0, kHeight / 2, 860, kHeight, RouteBlue), 100)
      << "the route is the map's alone: none on the street below the sky";
}

// Low draws 150 m and fits its shadow map around the first 40 m of the
// view; High draws 400 m and fits it around 80 m. From 30 m over the city's
// south edge, looking north across the blocks, only High shows the far
// blocks against the sky, and only High darkens with shadows the rows where
// the ground lies 45 to 100 m ahead. Both pictures are of one instant from
// one place, so any change is the quality level's.
TEST_F(LevelSmokeTest, HighDrawsAndShadowsFartherThanLow) {
  Transform* camera = GameObject::Find("Main Camera")->transform;
  camera->SetPosition({-20.0f, 30.0f, -235.0f});
  camera->SetLocalEulerAngles({-18.0f, 180.0f, 0.0f});  // north, over the blocks
  QualitySettings::SetQualityLevel(0);
  const Picture low = Save("level1_blocks_low");
  QualitySettings::SetQualityLevel(2);
  const Picture high = Save("level1_blocks_high");
  ASSERT_EQ(low.width, kWidth);
  ASSERT_EQ(high.width, kWidth);
  const detail::RenderView& view = world_.runtime().lastRenderScene().views.at(0);
  const auto rowAt = [&](float metres) {
    const glm::vec3 ground = camera->position() + glm::vec3(0.0f, -camera->position().y, metres);
    const glm::vec4 clip = view.projection * view.view * glm::vec4(ground, 1.0f);
    return static_cast<int>((0.5f - 0.5f * clip.y / clip.w) * kHeight);
  };
  const auto count = [&](int top, int bottom, auto test) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < kWidth; ++x) n += test(low.At(x, y), high.At(x, y)) ? 1 : 0;
    }
    return n;
  };

  const int farCity = count(
      0, rowAt(150.0f), [](Rgb inLow, Rgb inHigh) { return SkyBlue(inLow) && !SkyBlue(inHigh); });
  const int farOnlyInLow = count(
      0, rowAt(150.0f), [](Rgb inLow, Rgb inHigh) { return !SkyBlue(inLow) && SkyBlue(inHigh); });
  // About 19 000 pixels in the city of today; the other way round only
  // silhouettes differ, smoothed in High.
  EXPECT_GT(farCity, 8000) << "the city beyond 150 m, against the sky in Low";
  EXPECT_LT(farOnlyInLow, farCity / 20);

  const int top = rowAt(100.0f);
  const int bottom = rowAt(45.0f);
  ASSERT_LT(top, bottom);
  const int darker = count(top, bottom, [](Rgb inLow, Rgb inHigh) {
    return inHigh.brightness() < inLow.brightness() - 25.0f;
  });
  const int lighter = count(top, bottom, [](Rgb inLow, Rgb inHigh) {
    return inHigh.brightness() > inLow.brightness() + 25.0f;
  });
  // About 11 000 pixels today.
  EXPECT_GT(darker, 4000) << "shadows 45 to 100 m ahead, in High only";
  EXPECT_LT(lighter, darker / 10) << "nothing there is darker in Low";
}

}  // namespace
}  // namespace curbside::testing
