// Uncovers a scene as it starts: fades the cover out, then hides it.
#pragma once

#include "platform/engine.h"

namespace curbside {

class FadeOut : public Component {
  CURBSIDE_COMPONENT(FadeOut)

  Ref<Image> splashImage;
  float time = 1.0f;

  void Start() override;
  void FadeOutFun();
  void FadeInFun();

 private:
  Coroutine UncoverThenHide();
};

}  // namespace curbside
