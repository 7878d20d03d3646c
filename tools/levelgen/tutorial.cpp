/*
 * Builds the JSON of a full-screen overlay that explains the display one element at a time. A
 * table of steps drives it: a single loop turns each step into a lookalike of the element and an
 * indicator with a card, and stores references to both in the Tutorial component. Component and
 * buttons reach their objects by path under Canvas/Tutorial, so the names given to the widgets and
 * the paths built from them have to agree. The overlay, its elements and its indicators start
 * inactive.
 */
#include "tools/levelgen/tutorial.h"

#include <vector>

#include "tools/levelgen/hud_places.h"

namespace levelgen {

namespace {

// One step of the tutorial: the element as the display shows it, and its
// indicator, a halo behind the element with a card that explains it and
// whose button moves on.
enum class Look { Face, Round, Clock, Map };

// `element` names the widget and, with "Indicator" added, its indicator. The two field strings
// become keys of the Tutorial component, and `advance` is the operation the card's button calls.
// The step holds bare pointers, so the text behind `caption` has to outlive it.
struct TutorialStep {
  const char* element;
  const char* elementField;
  const char* indicatorField;
  const char* advance;
  Place place;
  Look look;
  const char* caption;
  const char* explanation;
};

Json Element(const TutorialStep& step) {
  // The caption gets the element's full size, in dark ink on the gold circle and in white on the
  // darker faces.
  const auto shown = [&step](Json image) {
    return Widget(step.element, step.place, {std::move(image)},
                  Json::array({Label(step.caption, step.place.size, 32,
                                     step.look == Look::Round ? kInk : kWhite)}),
                  false);
  };
  switch (step.look) {
    case Look::Clock:
      // Opaque, so that the running clock behind does not show through.
      return Widget(step.element, step.place, {Image(kPanel, false)},
                    Json::array({Widget("Label", {{0.5, 0.5}, {0, 0}, step.place.size},
                                        {Text(step.caption, 48, kWhite, "MiddleLeft")})}),
                    false);
    case Look::Map:
      return shown(Image({0.1, 0.12, 0.16, 0.9}, false));
    case Look::Round:
      return shown(Circle(kGold, false));
    // Leaves the switch for the return below it, so a plain face is also the fallback.
    case Look::Face:
      break;
  }
  return shown(Image(kButtonFace, false));
}

// The halo keeps the element's anchor and position and adds 36 to both dimensions: a 100 x 100
// element gets a 136 x 136 halo. The card is placed from the middle of the screen instead, so it
// stays put from step to step.
Json Indicator(const TutorialStep& step) {
  const glm::dvec4 glow{1.0, 0.8, 0.1, 0.5};
  const Place halo{step.place.anchor, step.place.position, step.place.size + glm::dvec2(36.0)};
  Json card =
      Widget("Card", {{0.5, 0.5}, {0, -65}, {600, 210}}, {Image(kPanel)},
             Json::array(
                 {Widget("Caption", {{0.5, 1}, {0, -64}, {560, 116}}, {Text(step.explanation, 26)}),
                  PanelButton("Next", {{0.5, 0}, {0, 44}, {200, 60}}, "Next", kGold,
                              Json::array({Binding("Canvas/Tutorial", "Tutorial", step.advance)}),
                              kInk)}));
  // TutorialOverlay builds its reference from this same name, element plus "Indicator"; change
  // both together.
  return FullScreen(
      std::string(step.element) + "Indicator", Json::array(),
      Json::array({Widget("Halo", halo,
                          {step.look == Look::Round ? Circle(glow, false) : Image(glow, false)}),
                   card}),
      false);
}

// The run clock as the display shows it at the start of a run of over a
// minute.
std::string ClockText(int seconds) {
  const std::string secs = std::to_string(seconds % 60);
  // 95 seconds give " 1:35" and 125 give " 2:05", the zero added when the seconds have a single
  // digit.
  return " " + std::to_string(seconds / 60 % 10) + ":" + (secs.size() < 2 ? "0" : "") + secs;
}

// In the order the player meets them; left comes before right.
std::vector<TutorialStep> TutorialSteps(const std::string& clock) {
  // Field and operation names go into the JSON exactly as spelled here, `_timmer` included, so
  // they have to match what the Tutorial component reads.
  return {
      {"Map", "_map", "_mapIndicator", "hideMapIndicator", kMapPlace, Look::Map, "Map",
       "The map: your taxi and the streets around it."},
      {"Clock", "_timmer", "_timmerIndicator", "hideTimeIndicator", kClockPlace, Look::Clock,
       clock.c_str(), "The clock: earn the level's fares before it runs out."},
      {"Pause", "_pauseBtn", "_pauseBtnIndicator", "hidePauseIndicator", kPausePlace, Look::Face,
       "II", "Pause: stop the clock, restart the level or go home."},
      {"Camera", "_camera", "_cameraIndicator", "hideCameraCountIndicator", kCameraButtonsPlace,
       Look::Face, "Camera",
       "The camera follows your taxi; a side camera shows the passengers boarding."},
      {"Horn", "_horn", "_hornIndicator", "hideHornIndicator", kHornPlace, Look::Round, "Horn",
       "The horn (or H on the keyboard)."},
      {"Accelerator", "_race", "_raceButtonIndicator", "hideRaceIndicator", kAcceleratorPlace,
       Look::Face, "Gas", "Hold Gas to drive ahead (Up arrow or W)."},
      {"Brake", "_brake", "_brakeIndicator", "hideBrakeIndicator", kBrakePlace, Look::Face, "Brake",
       "Hold Brake to slow down, and longer to reverse (Down arrow or S)."},
      {"Left", "_left", "_leftButtonIndicator", "hideLeftIndicator", kLeftPlace, Look::Face, "<",
       "Steer left (Left arrow or A)."},
      {"Right", "_right", "_rightButtonIndicator", "hideRightIndicator", kRightPlace, Look::Face,
       ">", "Steer right (Right arrow or D)."},
      {"PickAndDrop", "_pick", "_pickIndicator", "hidePickIndicator", kGaugePlace, Look::Round, "P",
       "Stop on the marker beside the passengers until this ring is full, then drive them to "
       "theirs."},
  };
}

}  // namespace

// The overlay of a first run of level 1; its Tutorial reveals the steps.
Json TutorialOverlay(int firstLevelSeconds) {
  const std::string at = "Canvas/Tutorial/";
  Json tutorial = {{"type", "Tutorial"},
                   {"_tutorial", Ref("Canvas/Tutorial")},
                   {"_mainControl", Ref("Canvas/Controls")},
                   {"_audioSource", Ref("SoundEffects/TutorialSound")},
                   {"skipButton", Ref(at + "Skip")}};
  Json indicators = Json::array();
  Json elements = Json::array();
  // Kept in a local because the clock step's caption points into this string until the loop ends.
  const std::string clock = ClockText(firstLevelSeconds);
  for (const TutorialStep& step : TutorialSteps(clock)) {
    // For the map this sets "_map" to Canvas/Tutorial/Map and "_mapIndicator" to
    // Canvas/Tutorial/MapIndicator.
    tutorial[step.elementField] = Ref(at + step.element);
    tutorial[step.indicatorField] = Ref(at + step.element + "Indicator");
    indicators.push_back(Indicator(step));
    elements.push_back(Element(step));
  }
  // Indicators come first and elements after them, which puts each halo behind its element; Skip
  // goes last.
  Json children = indicators;
  for (Json& element : elements) children.push_back(element);
  children.push_back(PanelButton("Skip", kSkipPlace, "Skip", kButtonFace,
                                 Json::array({Binding("Canvas/Tutorial", "Tutorial", "OnSkip")})));
  // The component goes in here, after the loop has filled in its references. The translucent black
  // image dims the display behind the overlay.
  return FullScreen("Tutorial", {Image({0, 0, 0, 0.6}), tutorial}, children, false);
}

}  // namespace levelgen
