/*
 * Builds four full-screen stage panels and a white cover for each. A panel carries its own fading
 * component, which reaches its cover by path, so PickUp1 refers to Canvas/PickUp1Cover.
 * GameManager's list of loadings names the same four covers, so a renamed stage must be changed
 * there too.
 */
#include "tools/levelgen/boarding_stages.h"

namespace levelgen {

Json StageObjects() {
  const struct {
    const char* panel;
    const char* stage;
  } stages[] = {{"PickUp1", "Fading"},
                {"PickUp2", "Fading1"},
                {"DropOff1", "FadingDrop1"},
                {"DropOff2", "FadingDrop2"}};
  Json objects = Json::array();
  for (const auto& stage : stages) {
    const std::string cover = std::string(stage.panel) + "Cover";
    objects.push_back(FullScreen(stage.panel,
                                 Json::array({Image({1, 1, 1, 0}, false),
                                              {{"type", stage.stage},
                                               {"splashImage", Ref("Canvas/" + cover)},
                                               {"timeforfadeIn", 0.5},
                                               {"timeforfadeOut", 0.5}}}),
                                 Json::array(), false));
  }
  // A second pass puts the covers after all four panels, as the header promises.
  for (const auto& stage : stages) {
    objects.push_back(FullScreen(std::string(stage.panel) + "Cover", {Image(kWhite, false)},
                                 Json::array(), false));
  }
  return objects;
}

}  // namespace levelgen
