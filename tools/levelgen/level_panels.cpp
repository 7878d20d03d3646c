/*
 * Builds the pause menu, the exit question, the missing-video notice and the rescue offer. The
 * first three share Dialog, a full-screen dimmed layer with a card in its middle; the rescue offer
 * is a bare card placed straight on the canvas. Their buttons call operations through HoodCall,
 * and the level's controller refers to each panel by its name.
 */
#include "tools/levelgen/level_panels.h"

namespace levelgen {

namespace {

const glm::dvec4 kRescueFace{0.2, 0.45, 0.75, 1.0};
// Behind a panel: the level dimmed, and no touch reaches it.
const glm::dvec4 kDim{0, 0, 0, 0.55};

// A card in the middle of a dimmed screen that takes every touch; it stays
// narrower than a portrait screen.
Json Dialog(const std::string& name, glm::dvec2 cardSize, Json children) {
  // Children belong to the card, not to the screen, so their anchors and offsets are measured from
  // the card's edges.
  return FullScreen(
      name, {Image(kDim)},
      Json::array({Widget("Card", {{0.5, 0.5}, {0, 0}, cardSize}, {Image(kPanel)}, children)}),
      false);
}

// Anchored to the parent's top centre, so y is negative to move the title down into the card.
Json Title(const std::string& text, double y, int fontSize) {
  return Widget("Title", {{0.5, 1}, {0, y}, {560, 96}}, {Text(text, fontSize)});
}

}  // namespace

Json PauseMenu() {
  // The name doubles as the caption. Rows are 76 high and 90 apart, which leaves 14 between them;
  // the last ends at -383 in a card 440 high.
  const auto row = [](const char* name, double y, const char* operation) {
    return PanelButton(name, {{0.5, 1}, {0, y}, {360, 76}}, name, kButtonFace, HoodCall(operation));
  };
  return Dialog("PauseMenu", {520, 440},
                Json::array({Title("Paused", -60, 52), row("Resume", -165, "ResumeFun"),
                             row("Restart", -255, "RestartFun"), row("Home", -345, "MenuFun")}));
}

Json ExitPanel() {
  // Here the button's name is also its caption. At -130 and 130, with a width of 200, the two
  // leave a gap of 60 between them.
  const auto choice = [](const char* name, double x, const char* operation) {
    return PanelButton(name, {{0.5, 0}, {x, 70}, {200, 76}}, name, kButtonFace,
                       HoodCall(operation));
  };
  return Dialog("ExitPanel", {600, 300},
                Json::array({Title("Leave the level?", -80, 44), choice("Yes", -130, "Yes"),
                             choice("No", 130, "No")}));
}

Json NoVideoNotice() {
  return Dialog("NoVideo", {600, 300},
                Json::array({Title("Sorry! No Video Available", -80, 40),
                             PanelButton("Ok", {{0.5, 0}, {0, 70}, {200, 76}}, "OK", kButtonFace,
                                         HoodCall("WaitNONet"))}));
}

// Anchors are at the card's centre, unlike in the dialogs, so a positive y is up. The gauge starts
// full, with a fillAmount of 1, and the offer time is 8. The two buttons, 260 wide at -150 and
// 150, stand 40 apart.
Json SaveMe() {
  return Widget(
      "SaveMe", {{0.5, 0.5}, {0, 0}, {640, 400}},
      {Image(kPanel), {{"type", "RescueOffer"}, {"offerTime", 8}}},
      Json::array({Widget("Gauge", {{0.5, 0.5}, {0, 30}, {120, 120}},
                          {{{"type", "Image"},
                            {"shape", "Circle"},
                            {"filled", true},
                            {"fillAmount", 1},
                            {"color", Array(kGold)}}}),
                   Widget("Title", {{0.5, 0.5}, {0, 150}, {600, 70}}, {Text("Save me?", 48)}),
                   Widget("Message", {{0.5, 0.5}, {0, -60}, {600, 44}},
                          {Text("A video rewinds you out of the water", 24)}),
                   PanelButton("Watch", {{0.5, 0.5}, {-150, -140}, {260, 76}}, "Watch Video",
                               kRescueFace, HoodCall("StartRewind")),
                   PanelButton("NoThanks", {{0.5, 0.5}, {150, -140}, {260, 76}}, "No Thanks",
                               kRescueFace, HoodCall("WatchNotNow"))}),
      false);
}

}  // namespace levelgen
