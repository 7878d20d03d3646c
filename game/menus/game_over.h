// The result screen. It shows the outcome the run stored ("LevelComplete",
// "TimeUp" or "Crash"), banks the run's fare into the balance, unlocks the
// next level after the first completion of the newest one, and leaves for
// the showroom (Home), the level list (Next, Back key) or the same level
// again (Restart), each after its advertisement placement.
#pragma once

#include <string>

#include "platform/engine.h"

namespace curbside {

class AdsLoader;

class GameOver : public Component {
  CURBSIDE_COMPONENT(GameOver)

 public:
  Ref<GameObject> crash;
  Ref<GameObject> timeUp;
  Ref<GameObject> levelComplete;
  Ref<GameObject> rateUsPanel;
  Ref<GameObject> loadingtoMS;  // the loading screen, inactive until the screen leaves
  Ref<GameObject> nextButton;   // carries a Button and a BubbleFast
  Ref<GameObject> restart;      // carries a Button and a BubbleFast
  Ref<Text> totalEarningTxt;
  Ref<Text> timeText;
  bool isRate = false;  // true while the rate-us panel is open

  void Start() override;
  // The Back key: closes the rate-us panel if it is open, else leaves for the level list.
  void Update() override;

  void Home();
  // Only while the Next button is interactable: there is no next level after
  // the last one, nor after a failed run.
  void Next();
  void Restart();
  void RateUsFun();
  void OnRateOff();

 private:
  void ShowOutcome(const std::string& outcome);
  void ShowLevelComplete();
  void ShowFailure(GameObject* panel);
  void SetNextAvailable(bool available);
  void Leave(void (AdsLoader::*placement)(), const std::string& scene);
  void LoadBehindLoadingScreen(const std::string& scene);
  // True once the loading screen is up: nothing else may start a load.
  bool leaving() const;
};

}  // namespace curbside
