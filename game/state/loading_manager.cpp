/*
 * Runs two independent activities. Start sets off a repeating timer that darkens the marks and
 * relights them one by one, whatever the load is doing. LoadLevel starts a coroutine that follows
 * the engine's asynchronous load and copies its progress to the bar and the text once a frame.
 */
#include "game/state/loading_manager.h"

#include <algorithm>
#include <cmath>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(LoadingManager, Field("loadingImages", &LoadingManager::loadingImages),
                            Field("loadingBar", &LoadingManager::loadingBar),
                            Field("loadingText", &LoadingManager::loadingText),
                            Operation("LoadLevel", &LoadingManager::LoadLevel),
                            Operation("StartLoading", &LoadingManager::StartLoading))

Ref<LoadingManager> LoadingManager::instance;

namespace {
constexpr float kFirstMarksAfter = 0.02f;
// Seconds between passes. Marks light 0.5 s apart, so a row of three is full at 1.5 s and stays
// lit until the next pass clears it at 2 s.
constexpr float kMarksPeriod = 2.0f;
constexpr float kMarkStep = 0.5f;
constexpr float kLoadedProgress = 0.9f;
}  // namespace

void LoadingManager::Awake() {
  instance = this;
}

void LoadingManager::Start() {
  InvokeRepeating("StartLoading", kFirstMarksAfter, kMarksPeriod);
}

void LoadingManager::LoadLevel(const std::string& name) {
  StartCoroutine(LoadAsynchronously(name));
}

// An earlier Loading coroutine is not stopped here, so a row needing more than one period would
// still be lighting marks from the previous pass.
void LoadingManager::StartLoading() {
  for (const Ref<Image>& mark : loadingImages) {
    if (mark) mark->gameObject->SetActive(false);
  }
  StartCoroutine(Loading());
}

Coroutine LoadingManager::Loading() {
  for (std::size_t i = 0; i < loadingImages.size(); ++i) {
    co_await WaitForSeconds(kMarkStep);
    if (loadingImages[i]) loadingImages[i]->gameObject->SetActive(true);
  }
}

// The name is taken by value so that the coroutine owns its copy and does not depend on the
// caller's string staying alive.
Coroutine LoadingManager::LoadAsynchronously(std::string name) {
  const std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(name);
  while (!operation->isDone()) {
    const float value = BarValue(operation->progress());
    // The bar and text are used without the check the marks get, so both must be assigned before a
    // load starts.
    loadingBar->value = value;
    loadingText->text = PercentText(value);
    co_await NextFrame();
  }
}

void LoadBehindLoadingScreen(GameObject* loadingScreen, const std::string& scene) {
  // An object without a LoadingManager is treated like a null screen.
  LoadingManager* loader = loadingScreen ? loadingScreen->GetComponent<LoadingManager>() : nullptr;
  if (!loader) {
    Debug::LogError("No loading screen to load \"" + scene + "\" behind; loading it directly");
    SceneManager::LoadScene(scene);
    return;
  }
  loadingScreen->SetActive(true);
  loader->LoadLevel(scene);
}

// Progress 0.45 gives 0.5 and 0.9 gives a full bar; 1.0 would give about 1.11, which the clamp
// holds at 1.
float LoadingManager::BarValue(float engineProgress) {
  return std::clamp(engineProgress / kLoadedProgress, 0.0f, 1.0f);
}

// A bar value of 0.125 is 12.5 percent and prints "12 %", while 0.375 is 37.5 and prints "38 %".
std::string LoadingManager::PercentText(float barValue) {
  // nearbyint follows the default rounding mode, round-half-to-even.
  const auto percent = static_cast<long>(std::nearbyint(static_cast<double>(barValue) * 100.0));
  return std::to_string(percent) + " %";
}

}  // namespace curbside
