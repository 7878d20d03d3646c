// The first scene: two real seconds of splash, then the main menu behind
// the loading screen. It banks a win the last game stopped too early to
// bank, so the menus show the balance with it.
#pragma once

#include "platform/engine.h"

namespace curbside {

class Splash : public Component {
  CURBSIDE_COMPONENT(Splash)
  void Awake() override;
  void Start() override;

 private:
  Coroutine ShowThenLoad();
};

}  // namespace curbside
