// The loading screen: loads a scene in the background while it lights a
// row of marks, fills a bar and prints the percentage.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace curbside {

class LoadingManager : public Component {
  CURBSIDE_COMPONENT(LoadingManager)

  std::vector<Ref<Image>> loadingImages;
  Ref<Slider> loadingBar;
  Ref<Text> loadingText;

  // The most recently created loader; never cleared.
  static Ref<LoadingManager> instance;

  void Awake() override;
  void Start() override;

  void LoadLevel(const std::string& name);
  void StartLoading();

  // The bar's share of the engine's progress, which stops at 0.9 until activation.
  static float BarValue(float engineProgress);
  // "50 %": the nearest whole percent, halves to even.
  static std::string PercentText(float barValue);

 private:
  Coroutine Loading();
  Coroutine LoadAsynchronously(std::string name);
};

// How a screen leaves behind its loading screen: switching the screen on
// creates its loader, which then loads `scene`. Without a loading screen the
// scene is loaded directly, so that the way out still works.
void LoadBehindLoadingScreen(GameObject* loadingScreen, const std::string& scene);

}  // namespace curbside
