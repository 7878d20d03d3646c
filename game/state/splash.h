// The first scene: two real seconds of splash, then the main menu behind
// the loading screen.
#pragma once

#include "platform/engine.h"

namespace curbside {

class Splash : public Component {
  CURBSIDE_COMPONENT(Splash)
  void Start() override;

 private:
  Coroutine ShowThenLoad();
};

}  // namespace curbside
