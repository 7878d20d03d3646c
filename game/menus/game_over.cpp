/*
 * Banks the finished run, shows the panel for its stored outcome, and then waits for the player to
 * leave. Start does the banking and the display in one pass. The buttons go through Leave, which
 * shows an advertisement placement and starts the load, while the Back key starts the load
 * directly. The loading screen's active state serves as the shared lock: once it is up, further
 * requests to leave are dropped.
 */
#include "game/menus/game_over.h"

#include "game/ads/ads_loader.h"
#include "game/menus/bubble_fast.h"
#include "game/state/loading_manager.h"
#include "game/state/run_banking.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(
    GameOver, Field("crash", &GameOver::crash), Field("timeUp", &GameOver::timeUp),
    Field("levelComplete", &GameOver::levelComplete), Field("rateUsPanel", &GameOver::rateUsPanel),
    Field("loadingtoMS", &GameOver::loadingtoMS), Field("nextButton", &GameOver::nextButton),
    Field("restart", &GameOver::restart), Field("totalEarningTxt", &GameOver::totalEarningTxt),
    Field("timeText", &GameOver::timeText), Field("isRate", &GameOver::isRate),
    Operation("Home", &GameOver::Home), Operation("Next", &GameOver::Next),
    Operation("Restart", &GameOver::Restart), Operation("RateUsFun", &GameOver::RateUsFun),
    Operation("OnRateOff", &GameOver::OnRateOff))

namespace {
// Levels are numbered from 1; the last one has no level after it.
constexpr int kLastLevel = 15;

void SetPulse(GameObject* button, bool on) {
  if (auto* pulse = button->GetComponent<BubbleFast>()) pulse->SetEnabled(on);
}

void SetInteractable(GameObject* button, bool on) {
  if (auto* widget = button->GetComponent<Button>()) widget->interactable = on;
}
}  // namespace

void GameOver::Start() {
  ShowPlacement(&AdsLoader::DestroyBanners);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  // Banked before anything shows: a second visit of the same result finds
  // the fare moved and the level unlocked, and banks nothing more.
  const std::string outcome = PreferenceStore::GetString("GameOver");
  // The level is handed over for a completed run alone; a crash or a time-up passes nullopt, so
  // there is no level to count as completed.
  const int fare =
      BankRun(outcome == "LevelComplete" ? std::optional<int>(PreferenceStore::GetInt("Level"))
                                         : std::nullopt);
  ShowOutcome(outcome);
  totalEarningTxt->text = std::to_string(fare) + " xp";
  timeText->text = std::to_string(PreferenceStore::GetInt("Time")) + " sec";
}

// Any other stored text opens no panel and leaves the buttons as the scene set them.
void GameOver::ShowOutcome(const std::string& outcome) {
  if (outcome == "LevelComplete") {
    ShowLevelComplete();
  } else if (outcome == "TimeUp") {
    ShowFailure(timeUp.get());
  } else if (outcome == "Crash") {
    ShowFailure(crash.get());
  }
}

void GameOver::ShowLevelComplete() {
  const int level = PreferenceStore::GetInt("Level");
  levelComplete->SetActive(true);
  // Level 14 still offers Next, level 15 does not.
  SetNextAvailable(level < kLastLevel);
  rateUsPanel->SetActive(true);
  isRate = true;
}

// Switching the button off also makes Next return early, since it tests the same flag.
void GameOver::ShowFailure(GameObject* panel) {
  SetInteractable(nextButton.get(), false);
  SetPulse(restart.get(), true);
  panel->SetActive(true);
}

void GameOver::SetNextAvailable(bool available) {
  SetPulse(nextButton.get(), available);
  SetInteractable(nextButton.get(), available);
}

void GameOver::Update() {
  // The lock is tested before the rate-us panel, so Back does nothing at all during a load.
  if (!Input::GetBackKeyDown() || leaving()) return;
  if (isRate) {
    OnRateOff();
  } else {
    // Unlike Leave, this way out shows no placement.
    LoadBehindLoadingScreen("Level Selection");
  }
}

void GameOver::Home() {
  Leave(&AdsLoader::GameOver_HomeAds, "Vehicle Selection");
}

// The test is repeated here for calls that do not come through a press. An object without a Button
// is let through.
void GameOver::Next() {
  const auto* button = nextButton->GetComponent<Button>();
  if (button && !button->interactable) return;
  Leave(&AdsLoader::GameOver_NextAds, "Level Selection");
}

void GameOver::Restart() {
  Leave(&AdsLoader::GameOver_RestartAds, "Game Play");
}

// The rate-us panel stays open behind the store page until OnRateOff closes it.
void GameOver::RateUsFun() {
  Application::OpenURL("market://details?id=" + Application::identifier());
}

void GameOver::OnRateOff() {
  rateUsPanel->SetActive(false);
  isRate = false;
}

// The lock comes before the placement, so a second press cannot show another advertisement.
void GameOver::Leave(void (AdsLoader::*placement)(), const std::string& scene) {
  if (leaving()) return;
  ShowPlacement(placement);
  LoadBehindLoadingScreen(scene);
}

void GameOver::LoadBehindLoadingScreen(const std::string& scene) {
  // The qualifier is needed: inside the class the member of the same name hides the free function.
  curbside::LoadBehindLoadingScreen(loadingtoMS.get(), scene);
}

bool GameOver::leaving() const {
  return loadingtoMS->activeSelf();
}

}  // namespace curbside
