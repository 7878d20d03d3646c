#include "game/presentation/fade_in.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(FadeIn, Field("splashImage", &FadeIn::splashImage),
                            Field("loadLevel", &FadeIn::loadLevel), Field("time", &FadeIn::time),
                            Operation("FadeInFun", &FadeIn::FadeInFun),
                            Operation("FadeOut", &FadeIn::FadeOut))

namespace {
// The load starts this long after the fade begins, however long the fade is.
constexpr float kLoadAfter = 1.1f;
}  // namespace

void FadeIn::Start() {
  StartCoroutine(CoverThenLoad());
}

void FadeIn::FadeInFun() {
  splashImage->CrossFadeAlpha(1.0f, time, false);
}

void FadeIn::FadeOut() {
  splashImage->CrossFadeAlpha(0.0f, time, false);
}

Coroutine FadeIn::CoverThenLoad() {
  // The scale may carry over low from the scene before.
  Time::SetTimeScale(1.0f);
  splashImage->SetCrossFadeAlpha(0.0f);
  splashImage->gameObject->SetActive(true);
  FadeInFun();
  co_await WaitForSeconds(kLoadAfter);
  SceneManager::LoadSceneAsync(loadLevel);
}

}  // namespace curbside
