// The play action of the placement-test main menu.
#pragma once

#include "platform/engine.h"

namespace curbside {

class MainMenuScripts : public Component {
  CURBSIDE_COMPONENT(MainMenuScripts)

 public:
  // The main-menu placement, then the test pause screen.
  void MainMenuPlay();
};

}  // namespace curbside
