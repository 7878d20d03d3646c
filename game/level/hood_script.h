// The run controller: counts down the run clock and the passenger clock,
// keeps the display up to date, abandons a job whose passenger ran out of
// time, and ends the run with its outcome stored and "Game Over" loaded.
// It is also the registry of the level's display objects and flags, and it
// carries the pause menu, the exit confirmation on the Back key and the ways
// out of the level.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace curbside {

class AdsLoader;
class GameManager;
class RayCastControllerScript;

class HoodScript : public Component {
  CURBSIDE_COMPONENT(HoodScript)

  static Ref<HoodScript> instance;

  Ref<Camera> mainCamera;
  Ref<Button> rewindButton;
  Ref<GameObject> water;
  Ref<GameObject> savemeImage;
  Ref<GameObject> pauseMenu;
  Ref<GameObject> map;
  Ref<GameObject> loadingtoGP;
  Ref<GameObject> loadingtoVS;
  Ref<GameObject> dollarSign;
  Ref<GameObject> noVideo;
  Ref<GameObject> exitpanel;
  Ref<GameObject> goodJob;
  Ref<GameObject> gameComplete;
  Ref<GameObject> gameFailed;
  Ref<GameObject> controls;
  Ref<GameObject> passengermissed;
  Ref<GameObject> passengerlost;
  Ref<Text> timeText;
  Ref<Text> passengerDropTime;
  Ref<Text> passengerEarning;
  Ref<Image> parkingImage;
  Ref<Image> passengerpicPanel1;
  Ref<Image> passengerpicPanel2;
  Ref<Image> passengerdropPanel1;
  Ref<Image> passengerdropPanel2;
  std::string buttonclick;
  std::string dollarEffect;
  std::string hornEffect;
  float passengerTime = 180.0f;
  bool isPause = false;
  bool gameOver = false;
  bool endPosition = false;
  bool picDone = false;
  bool isTutorial = false;
  float mytime = 0.0f;
  Ref<RayCastControllerScript> raycastObj;
  Ref<GameManager> gameManagerObj;
  Ref<AudioSource> timeWarning;
  Ref<AudioSource> source;
  bool isExit = false;
  int randomNum = 0;
  std::vector<int> missionTimes;

  void Awake() override;
  void Start() override;
  void Update() override;

  void HornFun();
  void GameOverFun();
  void Wait();
  void WatchNotNow();
  void Goaway();
  void DisableCurrentChild();
  void ClickFun();
  void DollarFun();
  void ResetPassengerTimeText();
  void MakeDecionOnPassengerMissed();
  void Goaway1();

  // True once the run's outcome is stored and "Game Over" is on its way.
  bool runEnded() const { return ended_; }
  // True once the run is won: nothing can fail it any more, and it ends
  // complete once `endPosition` is raised.
  bool won() const { return won_; }

  // The run is won with `earning` as its fare (the fare that reaches the
  // target, or what a landing finds): stored with the mark of a win in one
  // write, so the win survives a game that stops before the result screen.
  // A run already failed only keeps the fare, to be cleared by its outcome.
  void RecordWin(int earning);

  // The pause menu or the exit confirmation is open; each holds the world
  // at kPausedTimeScale until it closes.
  bool menuOpen() const { return menuPaused_ || isExit; }

  // The pause menu, the exit confirmation and the no-video notice.
  void pauseFunction();
  void ResumeFun();
  void MenuFun();
  void RestartFun();
  void Yes();
  void No();
  void WaitNONet();

  // The rescue offer's video button: asks for a rewarded video while the
  // device is online, and then takes the rescue offer.
  void StartRewind();

  // The passenger clock's display when no passenger is aboard.
  static constexpr const char* kIdlePassengerText = "00:00 sec";
  // Not 0, so that real-time tweens and delayed calls keep running while
  // the clocks stand nearly still.
  static constexpr float kPausedTimeScale = 0.001f;

 private:
  void RunStep();
  void RunPassengerClock();
  void RunRunClock();
  void DecideOutcome();
  void Play(const std::string& clip);
  void Warn(Text* clock);
  void HandleBackKey();
  void OpenExitPanel();
  void CloseExitPanel();
  void Leave(void (AdsLoader::*placement)(), GameObject* loadingScreen, const std::string& scene,
             bool resetTimeScale);
  bool leaving() const;
  int level_ = 1;
  bool ended_ = false;
  bool won_ = false;
  // The pause menu is open; and whether a boarding sequence had already
  // paused the run when it opened.
  bool menuPaused_ = false;
  bool heldByBoarding_ = false;
};

// Sets the listener's volume from the stored "Sound": 0 is on, 1 is off,
// anything else leaves it alone.
void ApplyStoredSound();

}  // namespace curbside
