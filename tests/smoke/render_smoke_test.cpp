// Draws real frames through a Display, in a window and offscreen, and checks
// the picture read back from the saved PNG; also feeds synthetic SDL events
// through a window's event translation.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/display.h"

namespace curbside::detail {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
// Largest difference allowed in one colour channel, out of 255.
constexpr int kTolerance = 12;
constexpr float kFontSize = 32.0f;

// Rows run from the top, three bytes to a pixel with no padding. At does no bounds check, so
// callers keep x and y inside width and height.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  glm::ivec3 At(int x, int y) const {
    const auto i = static_cast<std::size_t>((y * width + x) * 3);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Picture LoadPng(const std::filesystem::path& path) {
  Picture picture;
  int channels = 0;
  // The last argument forces three channels whatever the file stores, which is what the indexing
  // in At relies on. A file that cannot be opened leaves the size at zero, and the tests assert
  // the size before they read a pixel.
  unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
  if (data == nullptr) return picture;
  picture.rgb.assign(data, data + picture.width * picture.height * 3);
  stbi_image_free(data);
  return picture;
}

bool Near(const glm::ivec3& actual, const glm::ivec3& expected) {
  const glm::ivec3 difference = glm::abs(actual - expected);
  // The worst channel decides, so a large error in one channel cannot be averaged away by two good
  // ones.
  return std::max({difference.x, difference.y, difference.z}) <= kTolerance;
}

glm::ivec3 Bytes(const glm::vec4& color) {
  // The conversion to integers truncates, so adding a half first rounds to the nearest byte: 0.2
  // becomes 51.5 and then 51.
  return glm::ivec3(glm::vec3(color) * 255.0f + 0.5f);
}

// The two shares say how much of the space left over in the rectangle lies before the ink, which
// lets one formula in ExpectTexts check every anchor.
struct TextCase {
  DrawText text;
  float horizontalShare;  // 0 left, 0.5 centre, 1 right
  float verticalShare;    // 0 upper, 0.5 middle, 1 lower
};

// The colour stays at DrawText's default, which has to pass Bright or the text would not be
// counted as ink.
DrawText MakeText(const char* text, Rect rect, TextAnchor anchor, bool bold) {
  DrawText drawText;
  drawText.rect = rect;
  drawText.text = text;
  drawText.fontSize = kFontSize;
  drawText.anchor = anchor;
  drawText.bold = bold;
  return drawText;
}

// One word in three anchors (the middle one bold, so it must carry more ink),
// and two lines.
const std::vector<TextCase>& TextCases() {
  // The rectangles lie far enough apart that growing one by the 8 pixel margin of ExpectTexts
  // reaches neither another text nor the shapes above. Keep that gap when adding a case, and keep
  // the bold word at index 1, where ExpectTexts looks for it.
  static const std::vector<TextCase> cases = {
      {MakeText("Curbside", {20, 140, 200, 70}, TextAnchor::UpperLeft, false), 0.0f, 0.0f},
      {MakeText("Curbside", {250, 140, 210, 70}, TextAnchor::MiddleCenter, true), 0.5f, 0.5f},
      {MakeText("Curbside", {20, 230, 200, 70}, TextAnchor::LowerRight, false), 1.0f, 1.0f},
      {MakeText("Two\nlines", {250, 220, 210, 90}, TextAnchor::UpperCenter, false), 0.5f, 0.0f},
  };
  return cases;
}

// Both shapes have a channel of only 0.1, about 26 of 255, so Bright never takes their pixels for
// text.
const DrawQuad kQuad{{20, 20, 100, 60}, {0.9f, 0.2f, 0.1f, 1.0f}};
const DrawQuad kHalfDisc{
    {180, 20, 100, 100}, {0.1f, 0.8f, 0.3f, 1.0f}, Image::Shape::Circle, true, 0.5f};

DrawList TestList() {
  DrawList list;
  // Giving the list the same size as the surface keeps its coordinates equal to picture pixels,
  // which the fixed sample points depend on.
  list.screenWidth = kWidth;
  list.screenHeight = kHeight;
  list.AddQuad(kQuad);
  list.AddQuad(kHalfDisc);
  for (const TextCase& textCase : TextCases()) list.AddText(textCase.text);
  return list;
}

// The bounds start inside out, so the first bright pixel sets all four. With a count of zero they
// mean nothing, which is why ExpectTexts asserts the count before using them.
struct Ink {
  int count = 0;
  int left = 1 << 20;
  int top = 1 << 20;
  int right = -1;  // inclusive
  int bottom = -1;
};

bool Bright(const glm::ivec3& pixel) {
  // Testing the darkest channel accepts white and light grey but not a strong single colour. Faint
  // pixels on the smoothed edges of glyphs are left out too.
  return std::min({pixel.x, pixel.y, pixel.z}) > 128;
}

// Bright pixels in the rect grown by a margin, so that text spilling out shows.
Ink InkAround(const Picture& picture, const Rect& rect, int margin) {
  Ink ink;
  // Clamping to the picture keeps At within its data when the margin passes an edge. The right and
  // bottom limits are exclusive.
  const int x0 = std::max(0, static_cast<int>(rect.x) - margin);
  const int y0 = std::max(0, static_cast<int>(rect.y) - margin);
  const int x1 = std::min(picture.width, static_cast<int>(rect.x + rect.width) + margin);
  const int y1 = std::min(picture.height, static_cast<int>(rect.y + rect.height) + margin);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!Bright(picture.At(x, y))) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

void ExpectQuadAndDisc(const Picture& picture, const glm::ivec3& background) {
  // The point (70, 50) is the middle of the quad: 20 + 100 / 2 and 20 + 60 / 2.
  EXPECT_TRUE(Near(picture.At(70, 50), Bytes(kQuad.color)));
  const glm::ivec3 green = Bytes(kHalfDisc.color);
  // Centre (230, 70), radius 50: the sweep from 12 o'clock covers the right half.
  EXPECT_TRUE(Near(picture.At(255, 70), green)) << "right half";
  // The point lies 25 right of and 30 below the centre, about 39 pixels away and so well inside
  // the radius of 50. With its mirror image above, it shows that the sweep covers both right-hand
  // quarters.
  EXPECT_TRUE(Near(picture.At(255, 100), green)) << "lower right quarter";
  EXPECT_TRUE(Near(picture.At(255, 40), green)) << "upper right quarter";
  EXPECT_TRUE(Near(picture.At(205, 70), background)) << "left half";
  // This point is in the half that is filled, but 45 pixels off both ways, about 64 from the
  // centre. Only the round outline keeps it clear.
  EXPECT_TRUE(Near(picture.At(275, 25), background)) << "rect corner outside the disc";
}

void ExpectTexts(const Picture& picture) {
  // Measured before the loop because the regular words, one of which comes ahead of the bold one,
  // are compared with it.
  const Ink boldInk = InkAround(picture, TextCases()[1].text.rect, 0);
  for (const TextCase& textCase : TextCases()) {
    const Rect& rect = textCase.text.rect;
    SCOPED_TRACE(textCase.text.text);
    // The margin lets the ink bounds pass the rectangle, without which the four edge checks below
    // could not fail.
    const Ink ink = InkAround(picture, rect, 8);
    ASSERT_GT(ink.count, 200);
    EXPECT_GE(ink.left, rect.x - 1);
    EXPECT_LE(ink.right, rect.x + rect.width + 1);
    EXPECT_GE(ink.top, rect.y);
    EXPECT_LE(ink.bottom, rect.y + rect.height);
    const float inkWidth = static_cast<float>(ink.right - ink.left + 1);
    const float inkHeight = static_cast<float>(ink.bottom - ink.top + 1);
    // Space left over once the ink is placed. In a rectangle 200 wide, ink 120 wide leaves 80:
    // share 0 expects it to start at the left edge, 0.5 at 40 and 1 at 80, give or take 5 pixels.
    const float freeX = rect.width - inkWidth;
    const float freeY = rect.height - inkHeight;
    // The ink sits where the anchor puts it, within the glyphs' side bearings
    // and the font's space above capitals and below the baseline.
    EXPECT_NEAR(static_cast<float>(ink.left) - rect.x, textCase.horizontalShare * freeX, 5.0f);
    EXPECT_NEAR(static_cast<float>(ink.top) - rect.y, textCase.verticalShare * freeY,
                0.25f * kFontSize);
    // At 32 pixels, two lines must be taller than 48 and a single line shorter than 35.2, so a
    // lost or an unwanted line break fails.
    if (textCase.text.text.find('\n') != std::string::npos) {
      EXPECT_GT(inkHeight, 1.5f * kFontSize) << "second line";
    } else {
      EXPECT_LT(inkHeight, 1.1f * kFontSize) << "one line";
      if (!textCase.text.bold) {
        // Bold must carry over 15 percent more ink. Only the regular "Curbside" cases get here, so
        // the same word is compared with itself.
        EXPECT_GT(boldInk.count, ink.count * 115 / 100) << "bold";
      }
    }
  }
}

// Nothing may be drawn outside the items' rects.
void ExpectBackgroundElsewhere(const Picture& picture, const glm::ivec3& background) {
  std::vector<Rect> rects = {kQuad.rect, kHalfDisc.rect};
  for (const TextCase& textCase : TextCases()) rects.push_back(textCase.text.rect);
  int strays = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const glm::vec2 point(x, y);
      // Two extra pixels on each side allow for smoothed edges that spill slightly over a
      // rectangle.
      const bool covered = std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
        return Rect{r.x - 2, r.y - 2, r.width + 4, r.height + 4}.Contains(point);
      });
      if (!covered && !Near(picture.At(x, y), background)) ++strays;
    }
  }
  EXPECT_EQ(strays, 0);
}

std::filesystem::path ShotPath(const std::string& name) {
  // The process id keeps test runs going on at the same time from overwriting each other's
  // pictures.
  return std::filesystem::temp_directory_path() /
         ("curbside-smoke-" + name + "-" + std::to_string(getpid()) + ".png");
}

bool HasDesktop() {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as no desktop, the same as an unset one.
  return display != nullptr && *display != '\0';
}

std::unique_ptr<Display> OpenTestWindow() {
  return Display::OpenWindow(kWidth, kHeight, "Curbside smoke test");
}

std::unique_ptr<Display> OpenOffscreenOnDesktop() {
  return Display::OpenOffscreen(kWidth, kHeight);
}

// Opens with DISPLAY unset, as a headless run would, and puts it back after.
std::unique_ptr<Display> OpenWithoutDesktop() {
  const char* display = std::getenv("DISPLAY");
  // The value is copied because the pointer from getenv may no longer be valid once the
  // environment changes.
  const std::optional<std::string> saved =
      display != nullptr ? std::optional<std::string>(display) : std::nullopt;
  unsetenv("DISPLAY");
  auto opened = Display::OpenOffscreen(kWidth, kHeight);
  if (saved) setenv("DISPLAY", saved->c_str(), 1);
  // The driver was chosen while DISPLAY was unset, so putting the variable back just before does
  // not affect this check.
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
  return opened;
}

// Holds a function rather than an open Display, so a case that needs a desktop can be skipped
// before anything is opened.
struct Surface {
  const char* name;
  bool needsDesktop;
  std::function<std::unique_ptr<Display>()> open;
};

// GoogleTest finds this by argument lookup and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const Surface& surface, std::ostream* out) {
  *out << surface.name;
}

class RenderSmokeTest : public testing::TestWithParam<Surface> {};

TEST_P(RenderSmokeTest, DrawsQuadsDiscsAndTextWhereTheListSays) {
  if (GetParam().needsDesktop && !HasDesktop()) GTEST_SKIP() << "no X display";
  auto display = GetParam().open();
  ASSERT_EQ(display->window().width(), kWidth);
  ASSERT_EQ(display->window().height(), kHeight);
  // Two frames: the second must not build on the first.
  DrawList stale;
  // A white quad over the whole surface: were the next frame drawn without clearing, the
  // background would stay white and fail the limit of 60 below.
  stale.AddQuad({{0, 0, kWidth, kHeight}, {1.0f, 1.0f, 1.0f, 1.0f}});
  display->Present(stale);
  display->Present(TestList());
  const std::filesystem::path path = ShotPath(GetParam().name);
  display->SaveScreenshot(TestList(), path.string());
  const Picture picture = LoadPng(path);
  // Removed before the assertions, so a failing one leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);

  // The bottom right corner lies outside every item, as the nearest text ends at x 460 and y 310.
  // Its colour becomes the reference for the checks that follow.
  const glm::ivec3 background = picture.At(kWidth - 1, kHeight - 1);
  EXPECT_LT(std::max({background.x, background.y, background.z}), 60) << "dark background";
  ExpectQuadAndDisc(picture, background);
  ExpectTexts(picture);
  ExpectBackgroundElsewhere(picture, background);

  // A path that cannot be written must raise an error, not pass silently.
  EXPECT_THROW(display->SaveScreenshot(TestList(), "/nonexistent-directory/shot.png"),
               DisplayError);
}

// GoogleTest builds the test names from these, so they must be unique and hold only letters,
// digits and underscores.
std::string SurfaceName(const testing::TestParamInfo<Surface>& surface) {
  return surface.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, RenderSmokeTest,
    testing::Values(Surface{"Window", true, OpenTestWindow},
                    Surface{"OffscreenOnADesktop", true, OpenOffscreenOnDesktop},
                    Surface{"OffscreenWithoutDisplay", false, OpenWithoutDesktop}),
    SurfaceName);

TEST(RenderSmokeWindowTest, RefusesAWindowWithoutADisplay) {
  const char* display = std::getenv("DISPLAY");
  const std::optional<std::string> saved =
      display != nullptr ? std::optional<std::string>(display) : std::nullopt;
  unsetenv("DISPLAY");
  // Caught by hand rather than with EXPECT_THROW so that the message can be checked as well.
  try {
    OpenTestWindow();
    ADD_FAILURE() << "a window opened without a display";
  } catch (const DisplayError& error) {
    EXPECT_NE(std::string(error.what()).find("no display"), std::string::npos) << error.what();
  }
  if (saved) setenv("DISPLAY", saved->c_str(), 1);
}

TEST(RenderSmokeWindowTest, FollowsTheWindowWhenItIsResized) {
  if (!HasDesktop()) GTEST_SKIP() << "no X display";
  auto display = OpenTestWindow();
  // The window is reached through the GL context that opening it left current on this thread.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 320, 200);
  InputEvents events;
  // The resize arrives some time after the request, so the loop polls for up to 100 x 20 ms, about
  // two seconds, and stops at the first size reported.
  for (int attempt = 0; attempt < 100 && events.resizedWidth == 0; ++attempt) {
    display->window().PollEvents(events);
    SDL_Delay(20);
  }
  EXPECT_EQ(events.resizedWidth, 320);
  EXPECT_EQ(events.resizedHeight, 200);
  EXPECT_EQ(display->window().width(), 320);
  EXPECT_EQ(display->window().height(), 200);

  DrawList list;
  list.AddQuad(kQuad);  // the list gives no size: it is drawn in window pixels
  display->Present(list);
  const std::filesystem::path path = ShotPath("resized");
  display->SaveScreenshot(list, path.string());
  const Picture picture = LoadPng(path);
  std::filesystem::remove(path);
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 200);
  // The quad still fits in 320 x 200, so its middle keeps the same pixel as at the full size.
  EXPECT_TRUE(Near(picture.At(70, 50), Bytes(kQuad.color)));
}

// Only the key code is filled in and the scan code stays zero, so the translation has to work from
// the key code.
void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.repeat = repeat;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

// The default device 0 is an ordinary mouse. SDL_TOUCH_MOUSEID marks mouse events that SDL makes
// up from touches, which would otherwise count the same touch twice.
void PushMouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.type = type;
  event.button.button = button;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

void PushMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

// Finger positions are shares of the window from 0 to 1, not pixels. The default device only has
// to differ from SDL_MOUSE_TOUCHID, which marks touches made up from the mouse.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  SDL_PushEvent(&event);
}

struct ExpectedPointer {
  PointerEvent::Phase phase;
  glm::vec2 position;
  int pointerId;
};

TEST(RenderSmokeEventsTest, TranslatesKeysMouseAndFingersIntoDrawablePixels) {
  if (!HasDesktop()) GTEST_SKIP() << "no X display";
  auto display = OpenTestWindow();
  InputEvents drained;
  // Opening a window queues events of its own, so they are taken out before the scripted ones go
  // in.
  display->window().PollEvents(drained);

  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // auto-repeat: dropped
  // The back key must come out under the same name as Escape, which is why "escape" is expected
  // twice below.
  PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
  PushKey(SDL_KEYUP, SDLK_a);
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 11, 21);                  // dropped
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40, SDL_TOUCH_MOUSEID);  // dropped
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22);
  PushMotion(123, 45);
  // The mouse is pointer 0 and fingers take the lowest free id from 1 up. Finger 100 gets 1 and
  // finger 101 gets 2; lifting 100 frees 1 for finger 103 while 101 keeps its own.
  PushFinger(SDL_FINGERDOWN, 100, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 101, 0.25f, 0.5f);
  PushFinger(SDL_FINGERDOWN, 102, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);  // dropped
  PushFinger(SDL_FINGERUP, 100, 0.5f, 0.5f);
  PushFinger(SDL_FINGERMOTION, 999, 0.5f, 0.5f);  // never went down: dropped
  PushFinger(SDL_FINGERDOWN, 103, 1.0f, 1.0f);    // takes the freed id 1
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  InputEvents events;
  // One call has to empty the queue: the quit event was pushed last, yet it and everything before
  // it are expected in this result.
  display->window().PollEvents(events);
  EXPECT_TRUE(events.quit);
  const std::vector<std::pair<std::string, bool>> expectedKeys = {
      {"escape", true}, {"escape", true}, {"a", false}, {"space", true}};
  // The counts must match before the loop indexes both lists; a repeat that was let through would
  // fail here.
  ASSERT_EQ(events.keys.size(), expectedKeys.size());
  for (std::size_t i = 0; i < expectedKeys.size(); ++i) {
    EXPECT_EQ(events.keys[i].name, expectedKeys[i].first);
    EXPECT_EQ(events.keys[i].down, expectedKeys[i].second);
  }

  using Phase = PointerEvent::Phase;
  // Taken from the window itself, so the finger shares turn into its real pixels: at 480 x 320,
  // (0.5, 0.25) is (240, 80).
  const float w = static_cast<float>(display->window().width());
  const float h = static_cast<float>(display->window().height());
  // Xvfb has no high-DPI scale, so window and drawable pixels agree.
  const std::vector<ExpectedPointer> expected = {{Phase::Down, {10, 20}, 0},
                                                 {Phase::Up, {12, 22}, 0},
                                                 {Phase::Down, {0.5f * w, 0.25f * h}, 1},
                                                 {Phase::Down, {0.25f * w, 0.5f * h}, 2},
                                                 {Phase::Up, {0.5f * w, 0.5f * h}, 1},
                                                 {Phase::Down, {w, h}, 1}};
  // The X server may add mouse moves of its own, so moves are checked apart.
  std::vector<PointerEvent> pointers;
  // Only moves of pointer 0 are filtered out. A move from the finger that never went down would
  // stay in the list and break the count.
  std::copy_if(events.pointers.begin(), events.pointers.end(), std::back_inserter(pointers),
               [](const PointerEvent& p) { return p.phase != Phase::Move || p.pointerId != 0; });
  // One exact match is enough, since other mouse moves may come before or after it.
  EXPECT_TRUE(std::any_of(events.pointers.begin(), events.pointers.end(), [](const auto& p) {
    return p.phase == Phase::Move && p.pointerId == 0 && p.position == glm::vec2(123, 45);
  }));
  ASSERT_EQ(pointers.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pointers[i].phase, expected[i].phase);
    EXPECT_EQ(pointers[i].pointerId, expected[i].pointerId);
    EXPECT_FLOAT_EQ(pointers[i].position.x, expected[i].position.x);
    EXPECT_FLOAT_EQ(pointers[i].position.y, expected[i].position.y);
  }
}

}  // namespace
}  // namespace curbside::detail
