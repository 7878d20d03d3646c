#include "game/state/splash.h"

#include "game/state/loading_manager.h"
#include "game/state/run_banking.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(Splash)

namespace {
// Real time, so that a time scale left low by a previous run cannot stretch it.
constexpr float kSplashSeconds = 2.0f;
}  // namespace

void Splash::Awake() {
  BankUnbankedWin();
}

void Splash::Start() {
  StartCoroutine(ShowThenLoad());
}

Coroutine Splash::ShowThenLoad() {
  co_await WaitForSecondsRealtime(kSplashSeconds);
  LoadingManager::instance->LoadLevel("Main Menu");
}

}  // namespace curbside
