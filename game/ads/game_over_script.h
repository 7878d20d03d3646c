// The placement-test result screen: each action runs a result-screen
// placement and loads the next test screen directly.
#pragma once

#include "platform/engine.h"

namespace curbside {

class GameOverScript : public Component {
  CURBSIDE_COMPONENT(GameOverScript)

 public:
  void GOHome();
  void GO_NextPlay();
  void GO_RestartPlay();
};

}  // namespace curbside
