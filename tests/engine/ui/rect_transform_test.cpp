// Anchor layout: point and stretch anchors, pivots, nesting, local scale and
// the canvas scale factor.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace curbside::testing {
namespace {

// Placements are written positionally as anchorMin, anchorMax, position, size and pivot. Cases
// that leave out the pivot get the centre.
struct LayoutCase {
  const char* name;
  Placement placement;
  Rect expected;  // screen pixels, origin top left, on a 1280x720 screen at scale 1
};

// Anchors and positions count upwards from the bottom left, while the expected rectangles count
// down from the top left, so each case also checks the flip.
TEST(RectTransformLayout, PlacesRectanglesInsideTheCanvas) {
  // The inset case has size 1280-20 by 720-40, centred, so it starts at (10, 20). The bottom-left
  // case spans 20 to 70 upwards, which puts its top at 720-70 = 650. In the last case a width of
  // -50 about the centre gives x = 640+25 = 665, and the width is then held at 0.
  const LayoutCase cases[] = {
      {"stretch over the whole canvas", Stretch(), {0, 0, 1280, 720}},
      {"stretch with a negative size inset",
       {{0, 0}, {1, 1}, {0, 0}, {-20, -40}},
       {10, 20, 1260, 680}},
      {"stretch shifted by its position", {{0, 0}, {1, 1}, {30, 10}, {0, 0}}, {30, -10, 1280, 720}},
      {"centred point anchor",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
       {540, 310, 200, 100}},
      {"bottom-left anchor, y counts upwards",
       {{0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}},
       {10, 650, 100, 50}},
      {"top-right anchor with a top-right pivot",
       {{1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}},
       {1170, 10, 100, 50}},
      {"pivot moves the rectangle around the anchor",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {1, 0}},
       {540, 260, 100, 100}},
      {"bottom band stretched horizontally",
       {{0, 0}, {1, 0}, {0, 0}, {0, 100}, {0.5f, 0}},
       {0, 620, 1280, 100}},
      {"size below zero draws nothing",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-50, 40}},
       {665, 340, 0, 40}},
  };
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  for (const LayoutCase& test : cases) {
    // All cases hang under one canvas, as siblings do not affect each other's layout.
    RectTransform* rect = Place(Child(world, canvas, test.name), test.placement);
    ExpectRect(rect->screenRect(), test.expected, test.name);
  }
}

// Follows the layout through four levels below the canvas, including one object that has no
// RectTransform of its own.
TEST(RectTransformLayout, NestsInsideTheParentRectangle) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  // Parent y-up rectangle: (540, 260) to (940, 460).
  GameObject* panel =
      Widget(world, canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200}});
  GameObject* plain = Child(world, panel, "Group");  // no RectTransform: takes the panel's rect
  // Resolved against the panel through Group: 10 pixels in on each side gives (550, 270) and
  // 380x180.
  GameObject* inset = Widget(world, plain, "Inset", {{0, 0}, {1, 1}, {0, 0}, {-20, -20}});
  // Anchor and pivot are both the top-left corner, and y counts upwards, so (5, -5) moves it right
  // and down to (545, 265).
  GameObject* corner = Widget(world, panel, "Corner", {{0, 1}, {0, 1}, {5, -5}, {50, 20}, {0, 1}});
  // Sits in the bottom-right corner of Inset, which ends at (930, 450), so a 10x10 square starts
  // at (920, 440).
  GameObject* deep = Widget(world, inset, "Deep", {{1, 0}, {1, 0}, {0, 0}, {10, 10}, {1, 0}});

  ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), {540, 260, 400, 200}, "panel");
  ExpectRect(inset->GetComponent<RectTransform>()->screenRect(), {550, 270, 380, 180}, "inset");
  ExpectRect(corner->GetComponent<RectTransform>()->screenRect(), {545, 265, 50, 20}, "corner");
  ExpectRect(deep->GetComponent<RectTransform>()->screenRect(), {920, 440, 10, 10}, "deep");
}

TEST(RectTransformLayout, LocalScaleWorksAboutThePivotAndCarriesToChildren) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  GameObject* panel =
      Widget(world, canvas, "Panel", {{0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0}});
  GameObject* inner = Widget(world, panel, "Inner", Stretch());
  // Set after both widgets are built, so the layout must take up a later change of scale.
  panel->transform->SetLocalScale(glm::vec3(1.5f, 2.0f, 1.0f));

  // Pivot at the bottom left (100, 100 y-up) stays put while the panel grows.
  ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), {100, 420, 300, 200}, "panel");
  // The child fills the panel and takes on its scale: 200*1.5 = 300 wide and 100*2 = 200 high.
  // Spanning 100 to 300 upwards, it has its top at 720-300 = 420.
  ExpectRect(inner->GetComponent<RectTransform>()->screenRect(), {100, 420, 300, 200}, "inner");
}

// The badge is laid out in reference pixels, but its expected rectangle is in screen pixels, so
// offset, size and scale are checked together.
struct ScalingCase {
  glm::vec2 referenceResolution;
  float scaleFactor;
  Rect topRightBadge;  // 100x50 at (-10, -10) from the top-right corner, in reference pixels
};

// The scale is the geometric mean of the width ratio and the height ratio.
TEST(CanvasScaling, MatchesWidthAndHeightHalfway) {
  // For 2560x360 the ratios are 0.5 and 2, whose mean is sqrt(0.5*2) = 1, where a plain average
  // would give 1.25. For 1280x1440 they are 1 and 0.5, giving sqrt(0.5) = 0.7071, so the badge
  // starts at x = 1280 - 110*0.7071 = 1202.218.
  const ScalingCase cases[] = {
      {{1280, 720}, 1.0f, {1170, 10, 100, 50}},
      {{640, 360}, 2.0f, {1060, 20, 200, 100}},
      // Width alone would halve and height alone would double; halfway keeps 1.
      {{2560, 360}, 1.0f, {1170, 10, 100, 50}},
      {{1280, 1440}, 0.70710678f, {1202.2183f, 7.0710678f, 70.710678f, 35.355339f}},
  };
  for (const ScalingCase& test : cases) {
    TestWorld world;
    GameObject* canvas = MakeCanvas(world);
    // Changed on a finished canvas, before the scale factor or any rectangle is read.
    canvas->GetComponent<Canvas>()->referenceResolution = test.referenceResolution;
    RectTransform* badge =
        Place(Child(world, canvas, "Badge"), {{1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}});
    const std::string label = std::to_string(static_cast<int>(test.referenceResolution.x)) + "x" +
                              std::to_string(static_cast<int>(test.referenceResolution.y));
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), test.scaleFactor, 1e-5f) << label;
    ExpectRect(badge->screenRect(), test.topRightBadge, label);
  }
}

TEST(CanvasScaling, CanvasRectIsTheScreenWhateverItsOwnRectTransformSays) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  // Were this rectangle honoured, the stretched child would be 10x10 and off centre instead of
  // filling the screen.
  Place(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {10, 10}});
  RectTransform* full = Place(Child(world, canvas, "Full"), Stretch());
  ExpectRect(full->screenRect(), {0, 0, 1280, 720}, "stretch under a canvas");
}

}  // namespace
}  // namespace curbside::testing
