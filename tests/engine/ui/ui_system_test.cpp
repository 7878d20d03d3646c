// The canvas walk: what is drawn in which order with which alpha, and where
// pointer presses, releases and clicks go.
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/overlay.h"
#include "tests/engine/ui/ui_fixture.h"

namespace curbside {

// Counts the clicks bound to it.
class UiSystemProbe : public Component {
  CURBSIDE_COMPONENT(UiSystemProbe)
  int clicks = 0;
  void Count() { ++clicks; }
};
CURBSIDE_REGISTER_COMPONENT(UiSystemProbe, Operation("Count", &UiSystemProbe::Count))

// A held control: records downs and ups delivered to its object.
class UiPressProbe : public Component, public PointerDownHandler, public PointerUpHandler {
  CURBSIDE_COMPONENT(UiPressProbe)
  int downs = 0;
  int ups = 0;
  // No test uses -1 as a pointer, so it means that no press has arrived yet.
  int lastPointer = -1;
  void OnPointerDown(const PointerEventData& event) override {
    ++downs;
    lastPointer = event.pointerId;
  }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
};
CURBSIDE_REGISTER_COMPONENT(UiPressProbe)

namespace testing {
namespace {

using detail::DrawItem;
using detail::DrawList;
using detail::PointerEvent;

// Walks the canvases as they are at this moment, without stepping the world, so a test can change
// a field and look again at once. Overlay layers are not part of this list.
DrawList CanvasItems() {
  DrawList list;
  detail::BuildCanvasDrawList(list);
  return list;
}

// Returns the image so that a caller can go on to change it or reach its object in the same
// expression.
Image* AddImage(GameObject* object, const glm::vec4& color) {
  auto* image = object->AddComponent<Image>();
  image->color = color;
  return image;
}

TEST(CanvasDrawList, DrawsCanvasesBySortingOrderAndTreesParentsFirst) {
  TestWorld world;
  // Created first but sorted above, so the red image must come last in the list; creation order
  // would put it first.
  GameObject* top = MakeCanvas(world, "Top", 1);
  AddImage(Widget(world, top, "Red", Stretch()), {1, 0, 0, 1});
  GameObject* bottom = MakeCanvas(world, "Bottom", 0);
  // Anchored and pivoted at the bottom left, where layout measures upwards. Drawn rectangles
  // measure down from the top, so a height of 200 on a 720 high screen gives y = 720 - 200 = 520.
  GameObject* panel = Widget(world, bottom, "Panel", {{0, 0}, {0, 0}, {0, 0}, {400, 200}, {0, 0}});
  AddImage(panel, {0, 1, 0, 1});
  auto* label = Widget(world, panel, "Label", Stretch())->AddComponent<Text>();
  label->text = "Hello";
  label->alignment = TextAnchor::MiddleCenter;
  label->bold = true;
  // This and the next two widgets must leave no item, each for its own reason: an inactive object,
  // a disabled component, and a colour with zero alpha.
  AddImage(Widget(world, panel, "Hidden", Stretch()), {1, 1, 1, 1})->gameObject->SetActive(false);
  AddImage(Widget(world, panel, "Off", Stretch()), {1, 1, 1, 1})->SetEnabled(false);
  AddImage(Widget(world, panel, "Clear", Stretch()), {1, 1, 1, 0});
  auto* bar = Widget(world, bottom, "Bar", {{0, 1}, {0, 1}, {0, 0}, {200, 20}, {0, 1}})
                  ->AddComponent<Slider>();
  // A quarter of the bar's 200 units, so the fill is 50 wide over a background of the full width.
  bar->value = 0.25f;
  bar->backgroundColor = {0, 0, 0, 1};
  bar->fillColor = {0, 0, 1, 1};

  const DrawList list = CanvasItems();
  EXPECT_EQ(list.screenWidth, 1280);
  EXPECT_EQ(list.screenHeight, 720);
  // Panel, label, slider background and slider fill from the lower canvas, then the red image from
  // the upper one. A slider contributes two quads.
  ASSERT_EQ(list.items.size(), 5u);
  EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Quad);
  EXPECT_EQ(list.items[0].quad.color, glm::vec4(0, 1, 0, 1));
  ExpectRect(list.items[0].quad.rect, {0, 520, 400, 200}, "panel");
  ASSERT_EQ(list.items[1].kind, DrawItem::Kind::Text);
  EXPECT_EQ(list.items[1].text.text, "Hello");
  EXPECT_EQ(list.items[1].text.anchor, TextAnchor::MiddleCenter);
  EXPECT_TRUE(list.items[1].text.bold);
  // The label sets no size, so this is the default at a canvas scale of 1.
  EXPECT_FLOAT_EQ(list.items[1].text.fontSize, 24.0f);
  ExpectRect(list.items[1].text.rect, {0, 520, 400, 200}, "label");
  EXPECT_EQ(list.items[2].quad.color, glm::vec4(0, 0, 0, 1));
  ExpectRect(list.items[2].quad.rect, {0, 0, 200, 20}, "slider background");
  EXPECT_EQ(list.items[3].quad.color, glm::vec4(0, 0, 1, 1));
  ExpectRect(list.items[3].quad.rect, {0, 0, 50, 20}, "slider fill");
  EXPECT_EQ(list.items[4].quad.color, glm::vec4(1, 0, 0, 1));
}

TEST(CanvasDrawList, SkipsInactiveAndDisabledCanvases) {
  TestWorld world;
  GameObject* hidden = MakeCanvas(world, "Hidden");
  AddImage(Widget(world, hidden, "Image", Stretch()), glm::vec4(1));
  // One canvas is switched off through its object and the other through its component. Each holds
  // a visible image, so missing either switch would leave an item in the list.
  hidden->SetActive(false);
  GameObject* off = MakeCanvas(world, "Off");
  AddImage(Widget(world, off, "Image", Stretch()), glm::vec4(1));
  off->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(CanvasItems().items.empty());
}

TEST(CanvasDrawList, ImagesCarryShapeAndRadialFill) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  auto* gauge = AddImage(Widget(world, canvas, "Gauge", {}), glm::vec4(1));
  gauge->shape = Image::Shape::Circle;
  gauge->filled = true;
  // Out of range on purpose: the quad has to carry it clamped to 1.
  gauge->fillAmount = 1.7f;
  const DrawList list = CanvasItems();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].quad.shape, Image::Shape::Circle);
  EXPECT_TRUE(list.items[0].quad.radial);
  EXPECT_FLOAT_EQ(list.items[0].quad.fillAmount, 1.0f);
}

TEST(CanvasDrawList, ARawImageIsAQuadOfItsTextureAndNothingWithoutOne) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  GameObject* map = Widget(world, canvas, "Map", {});
  auto* picture = map->AddComponent<RawImage>();
  picture->color = {1, 1, 1, 0.5f};
  EXPECT_TRUE(CanvasItems().items.empty());
  // The same picture starts to draw once it has a texture, with no step in between.
  picture->texture = map->AddComponent<RenderTexture>();
  const DrawList list = CanvasItems();
  ASSERT_EQ(list.items.size(), 1u);
  // The quad refers to its texture by serial number, so two textures sharing one could not be told
  // apart when drawn. The temporary texture below checks that a new one gets a number of its own.
  EXPECT_EQ(list.items[0].quad.texture, picture->texture->serial());
  EXPECT_FLOAT_EQ(list.items[0].quad.color.a, 0.5f);
  EXPECT_NE(picture->texture->serial(), RenderTexture().serial()) << "each texture its own";
}

TEST(CanvasDrawList, TextScalesWithTheCanvas) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  // Half the screen in each direction, so everything is scaled by 2. The font goes from 24 to 48
  // and the 100 by 50 box becomes 200 by 100. Its centre moves 20 right and 20 up from (640, 360)
  // to (660, 340), which puts the top left corner at (560, 290).
  canvas->GetComponent<Canvas>()->referenceResolution = {640, 360};
  auto* text = Widget(world, canvas, "Percent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {100, 50}})
                   ->AddComponent<Text>();
  text->text = "50 %";
  const DrawList list = CanvasItems();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_FLOAT_EQ(list.items[0].text.fontSize, 48.0f);
  ExpectRect(list.items[0].text.rect, {560, 290, 200, 100}, "scaled text");
}

TEST(CanvasDrawList, AlphaMultipliesColourFadeAndEveryEnabledGroupAbove) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  GameObject* outer = Widget(world, canvas, "Outer", Stretch());
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = Widget(world, outer, "Inner", Stretch());
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* image = AddImage(inner, {1, 1, 1, 0.8f});
  image->SetCrossFadeAlpha(0.5f);
  // A disabled group has no say: were its alpha of 0 counted, the text below it would vanish from
  // the list.
  auto* ignored = Widget(world, inner, "Ignored", Stretch())->AddComponent<CanvasGroup>();
  ignored->alpha = 0.0f;
  ignored->SetEnabled(false);
  auto* text = ignored->gameObject->AddComponent<Text>();
  text->text = "x";

  DrawList list = CanvasItems();
  ASSERT_EQ(list.items.size(), 2u);
  // Own colour, cross-fade, inner group, outer group: 0.8 * 0.5 * 0.5 * 0.5 = 0.1.
  EXPECT_NEAR(list.items[0].quad.color.a, 0.8f * 0.5f * 0.5f * 0.5f, 1e-6f);
  // Just the two enabled groups, 0.5 * 0.5. The cross-fade belongs to the image on Inner and does
  // not pass down to children, or this would be 0.125.
  EXPECT_NEAR(list.items[1].text.color.a, 0.25f, 1e-6f);

  // One group at zero is enough to drop everything below it from the list, not merely to draw it
  // transparent.
  outer->GetComponent<CanvasGroup>()->alpha = 0.0f;
  EXPECT_TRUE(CanvasItems().items.empty());
}

TEST(CanvasDrawList, AGroupAboveTheCanvasCountsToo) {
  TestWorld world;
  GameObject* holder = world.CreateRoot("Controls");
  auto* group = holder->AddComponent<CanvasGroup>();
  GameObject* canvas = MakeCanvas(world);
  // Puts the group outside the canvas, so the walk up from a widget must not stop at the canvas
  // object.
  canvas->transform->SetParent(holder->transform);
  AddImage(Widget(world, canvas, "Pedal", Stretch()), {1, 1, 1, 1});
  group->alpha = 0.5f;
  DrawList list = CanvasItems();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_NEAR(list.items[0].quad.color.a, 0.5f, 1e-6f);
  group->alpha = 0.0f;
  // Needed as well as the zero alpha, because a group that is merely invisible still takes
  // presses.
  group->blocksRaycasts = false;
  EXPECT_TRUE(CanvasItems().items.empty());
  EXPECT_EQ(detail::RaycastWidget({640, 360}), nullptr) << "touches pass through hidden controls";
}

TEST(SliderValue, NormalizesIntoItsRange) {
  struct Case {
    float minValue, maxValue, value, normalized;
  };
  // The middle of 10 to 20 gives 0.5, while 3 and -1 in a range of 0 to 1 are clamped to 1 and 0.
  // A range of no width, 5 to 5, gives 0 where a plain division would be 0 / 0.
  const Case cases[] = {
      {0, 1, 0.25f, 0.25f}, {10, 20, 15, 0.5f}, {0, 1, 3, 1}, {0, 1, -1, 0}, {5, 5, 5, 0}};
  TestWorld world;
  auto* slider = world.CreateRoot()->AddComponent<Slider>();
  for (const Case& test : cases) {
    slider->minValue = test.minValue;
    slider->maxValue = test.maxValue;
    slider->value = test.value;
    EXPECT_FLOAT_EQ(slider->normalizedValue(), test.normalized)
        << test.minValue << ".." << test.maxValue << " at " << test.value;
  }
}

// Sends one press straight to the dispatcher, so its effect can be checked without stepping the
// world. Positions are screen pixels with y growing downwards; the pointer number pairs a press
// with its release.
void Down(const glm::vec2& position, int pointerId = 0) {
  detail::DispatchPointer({PointerEvent::Phase::Down, position, pointerId});
}
void Up(const glm::vec2& position, int pointerId = 0) {
  detail::DispatchPointer({PointerEvent::Phase::Up, position, pointerId});
}

// A button's image and label are drawn in the colour of its state: dimmed
// while it cannot be used (its own switch or a group above), darker while a
// finger holds it, plain again once the finger lifts.
TEST(CanvasDrawList, AButtonTintsItsWidgetsByItsState) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  GameObject* panel = Widget(world, canvas, "Panel", Stretch());
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* object = Widget(world, panel, "Next", {});
  AddImage(object, {0.2f, 0.6f, 1.0f, 1.0f});
  auto* button = object->AddComponent<Button>();
  auto* label = Widget(world, object, "Label", Stretch())->AddComponent<Text>();
  label->text = "Next";
  label->color = {1, 1, 1, 1};
  const glm::vec2 centre{640, 360};
  // The last row shows which state wins: a button that is switched off stays Disabled even with a
  // finger on it.
  const struct {
    const char* what;
    bool interactable, groupInteractable, held;
    ButtonState state;
  } cases[] = {{"usable", true, true, false, ButtonState::Normal},
               {"held down", true, true, true, ButtonState::Pressed},
               {"switched off", false, true, false, ButtonState::Disabled},
               {"in a locked group", true, false, false, ButtonState::Disabled},
               {"switched off and held", false, true, true, ButtonState::Disabled}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both switches are set in every round, so nothing carries over from the round before.
    button->interactable = c.interactable;
    group->interactable = c.groupInteractable;
    if (c.held) Down(centre);
    EXPECT_EQ(button->state(), c.state);
    const glm::vec4 tint = c.state == ButtonState::Normal    ? button->normalColor
                           : c.state == ButtonState::Pressed ? button->pressedColor
                                                             : button->disabledColor;
    // Built while the finger is still down, since the pressed colour lasts only that long.
    const DrawList list = CanvasItems();
    ASSERT_EQ(list.items.size(), 2u);
    const glm::vec4 image = list.items[0].quad.color;
    const glm::vec4 text = list.items[1].text.color;
    for (int k = 0; k < 4; ++k) {
      // Channels multiply one by one, alpha included. The label is white, so its drawn colour is
      // the tint itself.
      EXPECT_NEAR(image[k], glm::vec4(0.2f, 0.6f, 1.0f, 1.0f)[k] * tint[k], 1e-6f) << k;
      EXPECT_NEAR(text[k], tint[k], 1e-6f) << k;
    }
    // Ends the press before the next round, which would otherwise begin with a held button.
    if (c.held) Up(centre);
    EXPECT_NE(button->state(), ButtonState::Pressed) << "the finger lifted";
  }
  EXPECT_LT(button->disabledColor.a, 1.0f) << "a disabled button looks unlike a usable one";
  EXPECT_NE(button->pressedColor, button->normalColor);
}

// A button with a bound click counter, on the given parent.
struct BoundButton {
  GameObject* object;
  Button* button;
  // Sits on a root object of its own, so hiding or disabling parts of the canvas does not touch
  // the counter.
  UiSystemProbe* probe;
  // Screen position taken when the button was made; it does not follow later layout changes.
  glm::vec2 center;
};

BoundButton MakeButton(TestWorld& world, GameObject* parent, const std::string& name,
                       const Placement& placement) {
  GameObject* object = Widget(world, parent, name, placement);
  // Gives the button an area a pointer can hit. The panels in these tests have no graphic, and so
  // do not take hits themselves.
  AddImage(object, glm::vec4(1));
  auto* button = object->AddComponent<Button>();
  auto* probe = world.CreateRoot(name + " Probe")->AddComponent<UiSystemProbe>();
  // The binding a scene file would give: target, component, operation, and an empty argument
  // because Count takes none.
  button->onClick.push_back({probe->gameObject, "UiSystemProbe", "Count", {}});
  return {object, button, probe, Center(object->GetComponent<RectTransform>()->screenRect())};
}

// Canvas > Panel (group) > Play, and a full-screen Cover drawn after the panel.
struct ClickScene {
  GameObject* panel;
  BoundButton play;
  GameObject* cover;
};

struct ClickCase {
  const char* name;
  // Applies the one change that sets this case apart from the plain scene, before anything is
  // pressed.
  std::function<void(TestWorld&, ClickScene&)> arrange;
  int clicks;
  const char* reached;  // RaycastWidget at the button's centre; null for nothing
};

TEST(PointerDelivery, ClickReachesOnlyAnUncoveredInteractableButton) {
  // Being hit and being clicked are checked separately. A button that is not interactable or is
  // disabled is still what the raycast finds, so it swallows the press and does not let it fall
  // through, but its count stays 0.
  const ClickCase cases[] = {
      {"plain", [](TestWorld&, ClickScene&) {}, 1, "Play"},
      {"button not interactable",
       [](TestWorld&, ClickScene& scene) { scene.play.button->interactable = false; }, 0, "Play"},
      {"group above not interactable",
       [](TestWorld&, ClickScene& scene) {
         scene.panel->GetComponent<CanvasGroup>()->interactable = false;
       },
       0, "Play"},
      {"button component disabled",
       [](TestWorld&, ClickScene& scene) { scene.play.button->SetEnabled(false); }, 0, "Play"},
      {"covered by a later sibling",
       [](TestWorld&, ClickScene& scene) { scene.cover->SetActive(true); }, 0, "Cover"},
      {"cover invisible but blocking",
       [](TestWorld&, ClickScene& scene) {
         scene.cover->SetActive(true);
         // Alpha decides what is seen and not what is hit: an invisible cover still blocks the
         // button.
         scene.cover->AddComponent<CanvasGroup>()->alpha = 0.0f;
       },
       0, "Cover"},
      {"cover hidden and letting touches through",
       [](TestWorld&, ClickScene& scene) {
         scene.cover->SetActive(true);
         auto* group = scene.cover->AddComponent<CanvasGroup>();
         group->alpha = 0.0f;
         // This setting is what lets the press through to Play.
         group->blocksRaycasts = false;
       },
       1, "Play"},
      {"cover is no raycast target",
       [](TestWorld&, ClickScene& scene) {
         scene.cover->SetActive(true);
         // Lets presses through for this image alone, without a group.
         scene.cover->GetComponent<Image>()->raycastTarget = false;
       },
       1, "Play"},
      {"button under a group that lets touches through",
       [](TestWorld&, ClickScene& scene) {
         // The setting reaches down to the button as well. With the cover inactive, nothing else
         // is there to hit, so the raycast finds null.
         scene.panel->GetComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       0, nullptr},
      {"label on the button takes the hit for it",
       [](TestWorld& world, ClickScene& scene) {
         // The label lies over the whole button and is drawn after it, yet the raycast has to
         // report Play and the click has to count there.
         Widget(world, scene.play.object, "Label", Stretch())->AddComponent<Text>()->text = "Go";
       },
       1, "Play"},
  };
  for (const ClickCase& test : cases) {
    TestWorld world;
    GameObject* canvas = MakeCanvas(world);
    GameObject* panel = Widget(world, canvas, "Panel", Stretch());
    panel->AddComponent<CanvasGroup>();
    ClickScene scene{
        panel, MakeButton(world, panel, "Play", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}),
        Widget(world, canvas, "Cover", Stretch())};
    AddImage(scene.cover, {0, 0, 0, 1});
    // Inactive unless a case turns it on, so the plain scene has a free button.
    scene.cover->SetActive(false);
    test.arrange(world, scene);

    // Looked up before the click, so a failing case tells whether the hit or the delivery went
    // wrong.
    GameObject* reached = detail::RaycastWidget(scene.play.center);
    if (test.reached) {
      EXPECT_EQ(reached ? reached->name : "nothing", test.reached) << test.name;
    } else {
      EXPECT_EQ(reached, nullptr) << test.name;
    }
    world.Click(scene.play.center);
    world.Step();
    EXPECT_EQ(scene.play.probe->clicks, test.clicks) << test.name;
  }
}

TEST(PointerDelivery, ClickNeedsDownAndUpOnTheSameButton) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  // Anchors from 0 to 0.5 across and over the full height with no extra size: the left half of the
  // screen, with its centre at (320, 360). Right is the other half, so the two buttons meet
  // without overlapping.
  BoundButton left = MakeButton(world, canvas, "Left", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}});
  BoundButton right = MakeButton(world, canvas, "Right", {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}});

  // Sliding from one button to another clicks neither the one pressed nor the one released on.
  Down(left.center);
  Up(right.center);
  EXPECT_EQ(left.probe->clicks, 0);
  EXPECT_EQ(right.probe->clicks, 0);

  Up(left.center);  // an up without a down is no click either
  EXPECT_EQ(left.probe->clicks, 0);

  Down(left.center);
  // Moved 20 pixels but still inside the 640 wide button: a click needs the same button, not the
  // same point.
  Up(left.center + glm::vec2(20, 0));
  EXPECT_EQ(left.probe->clicks, 1);
}

TEST(PointerDelivery, MouseAndFingersArePressedIndependently) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  BoundButton left = MakeButton(world, canvas, "Left", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}});
  BoundButton right = MakeButton(world, canvas, "Right", {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}});

  // The two presses overlap in time, so the pressed button has to be remembered for each pointer.
  // With a single shared slot, the second press would overwrite the first and Left would lose its
  // click.
  Down(left.center, 0);
  Down(right.center, 1);
  Up(left.center, 0);
  Up(right.center, 1);
  EXPECT_EQ(left.probe->clicks, 1);
  EXPECT_EQ(right.probe->clicks, 1);
}

TEST(PointerDelivery, HigherCanvasTakesThePressFirst) {
  TestWorld world;
  // The upper canvas is created first, so winning by being created last cannot pass for winning by
  // sorting order.
  BoundButton upper = MakeButton(world, MakeCanvas(world, "Upper", 5), "Upper", Stretch());
  BoundButton lower = MakeButton(world, MakeCanvas(world, "Lower", 0), "Lower", Stretch());
  world.Click({640, 360});
  world.Step();
  EXPECT_EQ(upper.probe->clicks, 1);
  EXPECT_EQ(lower.probe->clicks, 0);
}

TEST(PointerDelivery, DownAndUpGoToTheNearestHandlerAboveTheHit) {
  TestWorld world;
  GameObject* canvas = MakeCanvas(world);
  GameObject* pedal = Widget(world, canvas, "Pedal", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0}});
  auto* probe = pedal->AddComponent<UiPressProbe>();
  // A second handler on the same object, but disabled: it must get neither the press nor the
  // release.
  auto* quiet = pedal->AddComponent<UiPressProbe>();
  quiet->SetEnabled(false);
  AddImage(Widget(world, pedal, "Icon", Stretch()), glm::vec4(1));

  // The middle of the pedal, which covers x from 0 to 200 and y from 520 to 720. The hit lands on
  // the Icon child, which has no handler, so the press goes up to the pedal.
  Down({100, 620}, 2);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->lastPointer, 2);
  // The finger slides off the pedal: the release still lets go of it.
  Up({900, 100}, 2);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_EQ(quiet->downs + quiet->ups, 0);

  Down({900, 100});  // nothing there
  // Released over the pedal, but the press began on nothing, so no handler is owed a release.
  Up({100, 620});
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
}

// A layer that takes presses inside its area and records its calls.
class ProbeOverlay : public detail::OverlayLayer {
 public:
  // Registers itself by address, so the layer has to stay at one place in memory until its
  // destructor takes it off the list.
  explicit ProbeOverlay(Rect area, glm::vec4 color) : area_(area), color_(color) {
    detail::AddOverlayLayer(this);
  }
  ~ProbeOverlay() override { detail::RemoveOverlayLayer(this); }
  void Draw(DrawList& list) const override { list.AddQuad({area_, color_}); }
  bool HandlePress(const glm::vec2& position) override {
    // Counted before the area is tested, so declined presses count too, and a test can see whether
    // a layer was asked at all.
    ++offered;
    return area_.Contains(position);
  }
  int offered = 0;

 private:
  Rect area_;
  glm::vec4 color_;
};

TEST(Overlays, TakePressesBeforeWidgetsTopmostFirst) {
  TestWorld world;
  BoundButton button = MakeButton(world, MakeCanvas(world), "Play", Stretch());
  // Covers the right half of the screen, while the next layer covers a 100 by 100 corner at the
  // top left. The one registered later lies on top and is asked first.
  ProbeOverlay lower({640, 0, 640, 720}, {1, 0, 0, 1});
  ProbeOverlay upper({0, 0, 100, 100}, {0, 1, 0, 1});

  Down({50, 50});
  Up({50, 50});
  EXPECT_EQ(upper.offered, 1);
  EXPECT_EQ(lower.offered, 0);  // the upper layer took it first
  EXPECT_EQ(button.probe->clicks, 0);

  // Outside both areas, so each layer is asked once and the press goes on to the button. This is
  // the first press that lower is offered.
  Down({320, 360});  // both layers decline
  Up({320, 360});
  EXPECT_EQ(button.probe->clicks, 1);

  Down({900, 360});
  Up({900, 360});
  // The second offer, after the upper layer declined. Lower accepts, so the button's count does
  // not move.
  EXPECT_EQ(lower.offered, 2);
  EXPECT_EQ(button.probe->clicks, 1);
}

TEST(Overlays, DrawInRegistrationOrder) {
  TestWorld world;
  ProbeOverlay first({0, 0, 10, 10}, {1, 0, 0, 1});
  ProbeOverlay second({0, 0, 10, 10}, {0, 1, 0, 1});

  // Other layers (a toast left by an earlier test) may draw too; only the
  // probes' relative order matters.
  auto indexOf = [](const DrawList& list, const glm::vec4& color) {
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      if (list.items[i].quad.color == color) return static_cast<int>(i);
    }
    return -1;
  };
  const glm::vec4 red(1, 0, 0, 1);
  const glm::vec4 green(0, 1, 0, 1);
  DrawList list;
  detail::DrawOverlays(list);
  // Has to stop the test here: a missing red quad gives -1, and any index of the green one would
  // pass the comparison below.
  ASSERT_GE(indexOf(list, red), 0);
  EXPECT_GT(indexOf(list, green), indexOf(list, red));

  // The destructor removes this layer a second time at the end of the test, so removing one that
  // is no longer registered has to be harmless.
  detail::RemoveOverlayLayer(&first);
  DrawList afterRemoval;
  detail::DrawOverlays(afterRemoval);
  EXPECT_EQ(indexOf(afterRemoval, red), -1);
  EXPECT_GE(indexOf(afterRemoval, green), 0);
}

}  // namespace
}  // namespace testing
}  // namespace curbside
