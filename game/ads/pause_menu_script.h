// The placement-test pause screen: each action runs a pause placement and
// then, for all but PauseMenuPlay, loads the next test screen directly.
#pragma once

#include "platform/engine.h"

namespace curbside {

class PauseMenuScript : public Component {
  CURBSIDE_COMPONENT(PauseMenuScript)

 public:
  void PauseMenuPlay();
  void PauseMenu_HomePlay();
  void PauseMenu_RestartPlay();
  void Next_Scene();
};

}  // namespace curbside
