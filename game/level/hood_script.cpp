#include "game/level/hood_script.h"

#include "game/ads/ads_loader.h"
#include "game/ads/free_cash_request.h"
#include "game/level/banner.h"
#include "game/level/bubble_effect.h"
#include "game/level/game_manager.h"
#include "game/level/level_tables.h"
#include "game/level/ray_cast_controller_script.h"
#include "game/level/rescue_offer.h"
#include "game/level/run_rules.h"
#include "game/state/loading_manager.h"
#include "game/state/run_banking.h"
#include "platform/tween.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(
    HoodScript, Field("mainCamera", &HoodScript::mainCamera),
    Field("rewindButton", &HoodScript::rewindButton), Field("water", &HoodScript::water),
    Field("savemeImage", &HoodScript::savemeImage), Field("pauseMenu", &HoodScript::pauseMenu),
    Field("map", &HoodScript::map), Field("loadingtoGP", &HoodScript::loadingtoGP),
    Field("loadingtoVS", &HoodScript::loadingtoVS), Field("dollarSign", &HoodScript::dollarSign),
    Field("noVideo", &HoodScript::noVideo), Field("exitpanel", &HoodScript::exitpanel),
    Field("goodJob", &HoodScript::goodJob), Field("gameComplete", &HoodScript::gameComplete),
    Field("gameFailed", &HoodScript::gameFailed), Field("controls", &HoodScript::controls),
    Field("passengermissed", &HoodScript::passengermissed),
    Field("passengerlost", &HoodScript::passengerlost), Field("timeText", &HoodScript::timeText),
    Field("passengerDropTime", &HoodScript::passengerDropTime),
    Field("passengerEarning", &HoodScript::passengerEarning),
    Field("parkingImage", &HoodScript::parkingImage),
    Field("passengerpicPanel1", &HoodScript::passengerpicPanel1),
    Field("passengerpicPanel2", &HoodScript::passengerpicPanel2),
    Field("passengerdropPanel1", &HoodScript::passengerdropPanel1),
    Field("passengerdropPanel2", &HoodScript::passengerdropPanel2),
    Field("buttonclick", &HoodScript::buttonclick),
    Field("dollarEffect", &HoodScript::dollarEffect), Field("hornEffect", &HoodScript::hornEffect),
    Field("passengerTime", &HoodScript::passengerTime), Field("isPause", &HoodScript::isPause),
    Field("gameOver", &HoodScript::gameOver), Field("endPosition", &HoodScript::endPosition),
    Field("picDone", &HoodScript::picDone), Field("isTutorial", &HoodScript::isTutorial),
    Field("mytime", &HoodScript::mytime), Field("timeWarning", &HoodScript::timeWarning),
    Field("source", &HoodScript::source), Field("isExit", &HoodScript::isExit),
    Field("randomNum", &HoodScript::randomNum), Field("missionTimes", &HoodScript::missionTimes),
    Operation("HornFun", &HoodScript::HornFun), Operation("GameOverFun", &HoodScript::GameOverFun),
    Operation("Wait", &HoodScript::Wait), Operation("WatchNotNow", &HoodScript::WatchNotNow),
    Operation("Goaway", &HoodScript::Goaway),
    Operation("DisableCurrentChild", &HoodScript::DisableCurrentChild),
    Operation("ClickFun", &HoodScript::ClickFun), Operation("DollarFun", &HoodScript::DollarFun),
    Operation("ResetPassengerTimeText", &HoodScript::ResetPassengerTimeText),
    Operation("MakeDecionOnPassengerMissed", &HoodScript::MakeDecionOnPassengerMissed),
    Operation("Goaway1", &HoodScript::Goaway1),
    Operation("pauseFunction", &HoodScript::pauseFunction),
    Operation("ResumeFun", &HoodScript::ResumeFun), Operation("MenuFun", &HoodScript::MenuFun),
    Operation("RestartFun", &HoodScript::RestartFun), Operation("Yes", &HoodScript::Yes),
    Operation("No", &HoodScript::No), Operation("WaitNONet", &HoodScript::WaitNONet),
    Operation("StartRewind", &HoodScript::StartRewind))

Ref<HoodScript> HoodScript::instance;

namespace {
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f};
constexpr float kLostBannerSeconds = 2.0f;
}  // namespace

void ApplyStoredSound() {
  const int sound = PreferenceStore::GetInt("Sound");
  if (sound == 0) AudioListener::volume = 1.0f;
  if (sound == 1) AudioListener::volume = 0.0f;
}

// A win the last game stopped too early to bank is banked before its fare
// is cleared for this run.
void HoodScript::Awake() {
  instance = this;
  BankUnbankedWin();
  PreferenceStore::SetInt("Earning", 0);
  ApplyStoredSound();
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void HoodScript::Start() {
  AudioListener::volume = 1.0f;
  gameManagerObj = FindObjectOfType<GameManager>();
  raycastObj = FindObjectOfType<RayCastControllerScript>();
  Time::SetTimeScale(1.0f);
  level_ = StoredLevel(static_cast<int>(missionTimes.size()));
  mytime = missionTimes.empty()
               ? 0.0f
               : static_cast<float>(missionTimes[static_cast<std::size_t>(level_ - 1)]);
}

void HoodScript::Update() {
  RunStep();
  // Runs that started with the tutorial leave the Back key alone.
  if (isTutorial) HandleBackKey();
}

void HoodScript::RunStep() {
  if (isPause || ended_) return;
  if (passengerEarning) {
    passengerEarning->text = std::to_string(PreferenceStore::GetInt("Earning")) + " xp";
  }
  if (picDone) RunPassengerClock();
  RunRunClock();
  DecideOutcome();
}

void HoodScript::Warn(Text* clock) {
  if (!clock) return;
  if (auto* pulse = clock->GetComponent<bubbleEffect>()) pulse->SetEnabled(true);
  clock->color = kRed;
  if (timeWarning) timeWarning->gameObject->SetActive(true);
}

void HoodScript::RunPassengerClock() {
  passengerTime -= Time::deltaTime();
  if (passengerDropTime) passengerDropTime->text = PassengerClockText(passengerTime);
  if (passengerTime >= kWarningSeconds) return;
  Warn(passengerDropTime.get());
  if (passengerTime > 0.0f) return;
  Debug::Log("Passenger lost: the passenger clock ran out");
  MakeDecionOnPassengerMissed();
  picDone = false;
  SlideIn(passengerlost.get());
  Invoke("Goaway1", kLostBannerSeconds);
}

void HoodScript::RunRunClock() {
  mytime -= Time::deltaTime();
  if (timeText) timeText->text = RunClockText(mytime);
  if (mytime <= kWarningSeconds) Warn(timeText.get());
}

// The outcome is stored whole before the scene switch, so the result screen
// never reads half of it.
void HoodScript::DecideOutcome() {
  const std::optional<std::string> outcome =
      curbside::DecideOutcome(endPosition, gameOver, mytime, won_);
  if (!outcome) return;
  StoreOutcome(*outcome, level_, WholeSeconds(mytime));
  Debug::Log("Run ended: " + *outcome + ", earning " +
             std::to_string(PreferenceStore::GetInt("Earning")) + ", " +
             std::to_string(WholeSeconds(mytime)) + " s left");
  // A second outcome would store again over the first while the scene switch
  // is pending; one run has one result.
  ended_ = true;
  SceneManager::LoadScene("Game Over");
}

// Rule 1 follows the pause menu rather than `isPause`, which the boarding
// sequences set too: resuming from under a sequence would let the clocks
// run while the passengers walk.
void HoodScript::HandleBackKey() {
  if (!Input::GetBackKeyDown() || leaving()) return;
  ClickFun();
  if (menuPaused_) {
    ResumeFun();
  } else if (isExit) {
    CloseExitPanel();
  } else {
    OpenExitPanel();
  }
}

// The run is not paused: its clocks run on at a thousandth of real time.
void HoodScript::OpenExitPanel() {
  Time::SetTimeScale(kPausedTimeScale);
  if (exitpanel) exitpanel->SetActive(true);
  isExit = true;
}

void HoodScript::CloseExitPanel() {
  Time::SetTimeScale(1.0f);
  if (exitpanel) exitpanel->SetActive(false);
  isExit = false;
}

// A second press while the menu is open would show a second advertisement.
// The sensor rests while paused: its gauge fills per frame, whatever the
// time scale, and would start a boarding behind the menu.
void HoodScript::pauseFunction() {
  if (menuPaused_ || leaving()) return;
  ShowPlacement(&AdsLoader::HideBanner);
  ShowPlacement(&AdsLoader::PauseMenuAds);
  ClickFun();
  Time::SetTimeScale(kPausedTimeScale);
  heldByBoarding_ = isPause;
  isPause = true;
  menuPaused_ = true;
  if (raycastObj) raycastObj->SetEnabled(false);
  if (pauseMenu) pauseMenu->SetActive(true);
  AudioListener::volume = 0.0f;
}

// A boarding sequence that paused the run before the menu opened still
// holds it and clears it at its own end; one that ended meanwhile has
// cleared it already.
void HoodScript::ResumeFun() {
  ClickFun();
  Time::SetTimeScale(1.0f);
  if (pauseMenu) pauseMenu->SetActive(false);
  ApplyStoredSound();
  isPause = isPause && heldByBoarding_;
  if (menuPaused_ && raycastObj) raycastObj->SetEnabled(true);
  menuPaused_ = false;
  heldByBoarding_ = false;
}

void HoodScript::MenuFun() {
  Leave(&AdsLoader::PauseMenuAds, loadingtoVS.get(), "Main Menu", true);
}

void HoodScript::RestartFun() {
  Leave(&AdsLoader::Pause_RestartAds, loadingtoGP.get(), "Game Play", true);
}

// The level list sets the time scale back to 1 when it starts.
void HoodScript::Yes() {
  Leave(&AdsLoader::Pause_HomeAds, loadingtoVS.get(), "Level Selection", false);
}

void HoodScript::No() {
  ClickFun();
  CloseExitPanel();
}

void HoodScript::WaitNONet() {
  if (noVideo) noVideo->SetActive(false);
}

// One way out per run: a second press before the scene changes would show
// another advertisement and start a second load. A run won before the way
// out was taken is banked on the way, as the result screen would have.
void HoodScript::Leave(void (AdsLoader::*placement)(), GameObject* loadingScreen,
                       const std::string& scene, bool resetTimeScale) {
  if (leaving()) return;
  BankUnbankedWin();
  ShowPlacement(placement);
  ClickFun();
  if (resetTimeScale) Time::SetTimeScale(1.0f);
  LoadBehindLoadingScreen(loadingScreen, scene);
}

bool HoodScript::leaving() const {
  const auto shown = [](const Ref<GameObject>& screen) { return screen && screen->activeSelf(); };
  return ended_ || shown(loadingtoGP) || shown(loadingtoVS);
}

void HoodScript::MakeDecionOnPassengerMissed() {
  if (gameManagerObj) {
    // Without this the passengers of the job given up stay hidden in the
    // taxi, and a later draw of their point shows nobody at the kerb.
    gameManagerObj->AbandonJob();
    gameManagerObj->RandomParkingFunction();
  }
  if (passengerDropTime) {
    if (auto* pulse = passengerDropTime->GetComponent<bubbleEffect>()) pulse->SetEnabled(false);
    passengerDropTime->color = kWhite;
    passengerDropTime->text = kIdlePassengerText;
  }
  if (bubbleEffect::instance) Tween::Cancel(bubbleEffect::instance->id);
}

void HoodScript::ResetPassengerTimeText() {
  if (!passengerDropTime) return;
  passengerDropTime->color = kWhite;
  passengerDropTime->transform->SetLocalScale(glm::vec3(1.0f));
  Tween::StopMoveTo(passengerDropTime->gameObject);
}

void HoodScript::Play(const std::string& clip) {
  if (source) source->PlayOneShot(clip, 1.0f);
}

void HoodScript::HornFun() {
  Play(hornEffect);
}
void HoodScript::ClickFun() {
  Play(buttonclick);
}
void HoodScript::DollarFun() {
  Play(dollarEffect);
}

void HoodScript::RecordWin(int earning) {
  if (gameOver) {
    PreferenceStore::SetInt("Earning", earning);
    return;
  }
  won_ = true;
  StoreWin(level_, earning);
}

void HoodScript::GameOverFun() {
  CancelInvoke();
  gameOver = true;
}
void HoodScript::Wait() {
  gameOver = true;
}
void HoodScript::WatchNotNow() {
  gameOver = true;
}

void HoodScript::Goaway() {
  CancelInvoke();
  SlideOut(passengermissed.get());
}

void HoodScript::Goaway1() {
  CancelInvoke();
  SlideOut(passengerlost.get());
}

void HoodScript::DisableCurrentChild() {
  if (!gameManagerObj) return;
  const auto& children = gameManagerObj->childPassengers;
  const int index = gameManagerObj->tempNum;
  if (index < 0 || index >= static_cast<int>(children.size())) return;
  if (GameObject* child = children[static_cast<std::size_t>(index)].get()) child->SetActive(true);
}

// Offline the offer stays open with the toast, so the player can still go
// online or decline; a request that went out rescues at once, whether or
// not a video is then shown (the video itself pays as free cash).
void HoodScript::StartRewind() {
  if (!RequestFreeCash("No Internet Available")) return;
  if (RescueOffer* offer = savemeImage ? savemeImage->GetComponent<RescueOffer>() : nullptr) {
    offer->Accept();
  }
}

}  // namespace curbside
