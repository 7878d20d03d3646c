// The immediate-mode label appends only while the GUI pass is open, and
// runs in every frame, also headless, where the canvases and overlays are
// drawn only on request.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/toast.h"
#include "engine/ui/ui_system.h"
#include "platform/toast.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/test_world.h"

namespace curbside::testing {
namespace {

TEST(GUILabel, AppendsTextBetweenBeginAndEnd) {
  TestWorld world;
  detail::DrawList list;
  // Font size, colour and anchor, in that order; the checks below expect each to arrive unchanged.
  const GUIStyle style{108, {1, 1, 1, 1}, TextAnchor::UpperLeft};
  detail::BeginGUI(list);
  // 972 + 108 = 1080, the bottom strip of a 1920 by 1080 layout. The rectangle is passed on as
  // given and not scaled to the screen.
  GUI::Label({0, 972, 1920, 108}, "FPS:58", style);
  detail::EndGUI();

  ASSERT_EQ(list.items.size(), 1u);
  const detail::DrawText& text = list.items[0].text;
  EXPECT_EQ(list.items[0].kind, detail::DrawItem::Kind::Text);
  EXPECT_EQ(text.text, "FPS:58");
  EXPECT_FLOAT_EQ(text.fontSize, 108.0f);
  EXPECT_EQ(text.color, glm::vec4(1));
  EXPECT_EQ(text.anchor, TextAnchor::UpperLeft);
  EXPECT_FLOAT_EQ(text.rect.y, 972.0f);
  EXPECT_FLOAT_EQ(text.rect.height, 108.0f);
}

TEST(GUILabel, OutsideTheGUIPassDrawsNothingAndLogsOnce) {
  TestWorld world;
  detail::DrawList list;
  // The pass is opened and closed first, so a label that still wrote to the last list used would
  // be caught.
  detail::BeginGUI(list);
  detail::EndGUI();
  GUI::Label({0, 0, 10, 10}, "late", {});
  GUI::Label({0, 0, 10, 10}, "later", {});
  EXPECT_TRUE(list.items.empty());
  const auto lines = detail::LoggedSince(0).lines;
  const auto warnings = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("GUI::Label called outside OnGUI") != std::string::npos;
  });
  // Two late calls but one warning: a label misplaced in code that runs every frame must not flood
  // the log.
  EXPECT_EQ(warnings, 1);
}

class Caption : public Component {
  CURBSIDE_COMPONENT(Caption)
 public:
  void OnGUI() override { GUI::Label({0, 0, 100, 20}, "label", {}); }
};
CURBSIDE_REGISTER_COMPONENT(Caption)

bool Drawn(const detail::DrawList& list, const std::string& text) {
  // The kind is compared first, because the text part of an item means something just for text
  // items.
  return std::any_of(list.items.begin(), list.items.end(), [&text](const detail::DrawItem& item) {
    return item.kind == detail::DrawItem::Kind::Text && item.text.text == text;
  });
}

struct HeadlessDrawCase {
  const char* name;
  // Asks for canvases and overlays in the draw list although there is no display to show them.
  bool drawListWithoutDisplay;
};

class HeadlessDrawTest : public ::testing::TestWithParam<HeadlessDrawCase> {};

TEST_P(HeadlessDrawTest, OnGUIRunsAndTheRestIsDrawnOnlyWhenAsked) {
  detail::RuntimeOptions options;
  options.drawListWithoutDisplay = GetParam().drawListWithoutDisplay;
  TestWorld world(options);
  world.CreateRoot("Labeller")->AddComponent<Caption>();
  GameObject* canvas = MakeCanvas(world);
  Widget(world, canvas, "Title", Stretch())->AddComponent<Text>()->text = "widget";
  Toast::Show("toast");
  world.Step();

  // Expected in both cases, since OnGUI runs in every frame; the widget and the toast depend on
  // the option.
  EXPECT_TRUE(Drawn(world.drawList(), "label"));
  EXPECT_EQ(Drawn(world.drawList(), "widget"), GetParam().drawListWithoutDisplay);
  EXPECT_EQ(Drawn(world.drawList(), "toast"), GetParam().drawListWithoutDisplay);
  // The toast layer is shared by the whole process and outlives this world, so a toast left here
  // could show up in a later test.
  detail::ToastLayer::Get().Clear();
}

const HeadlessDrawCase kHeadlessDraws[] = {{"AsTheGameRuns", false}, {"ForAPicture", true}};
// The case names become part of the test names, where GoogleTest takes letters and digits but no
// spaces.
INSTANTIATE_TEST_SUITE_P(GUI, HeadlessDrawTest, ::testing::ValuesIn(kHeadlessDraws),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace curbside::testing
