/*
 * Starts fading the cover to clear as the scene starts, waits for the same length of time and then
 * deactivates the cover's object, so that it goes only once it can no longer be seen.
 */
#include "game/presentation/fade_out.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(FadeOut, Field("splashImage", &FadeOut::splashImage),
                            Field("time", &FadeOut::time),
                            Operation("FadeOutFun", &FadeOut::FadeOutFun),
                            Operation("FadeInFun", &FadeOut::FadeInFun))

void FadeOut::Start() {
  StartCoroutine(UncoverThenHide());
}

void FadeOut::FadeOutFun() {
  splashImage->CrossFadeAlpha(0.0f, time, false);
}

void FadeOut::FadeInFun() {
  splashImage->CrossFadeAlpha(1.0f, time, false);
}

Coroutine FadeOut::UncoverThenHide() {
  FadeOutFun();
  co_await WaitForSeconds(time);
  splashImage->gameObject->SetActive(false);
}

}  // namespace curbside
