// Closes a scene: fades a cover in, then loads the next scene directly.
#pragma once

#include <string>

#include "platform/engine.h"

namespace curbside {

class FadeIn : public Component {
  CURBSIDE_COMPONENT(FadeIn)

  Ref<Image> splashImage;
  std::string loadLevel;
  float time = 1.0f;

  void Start() override;
  void FadeInFun();
  void FadeOut();

 private:
  Coroutine CoverThenLoad();
};

}  // namespace curbside
