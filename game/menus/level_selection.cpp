/*
 * Lets the player page through the levels, choose one and start it. unlockLevelNum is the newest
 * level the store grants, and levelNumber is the current choice. Awake reads the first and brings
 * its page in; Start then marks the buttons and makes the opening choice. Choosing a level changes
 * only the screen, and OnPlay alone writes the choice to the store as "Level". countLevel is the
 * index of the page on view, not a level, and the arrows follow it. Once the loading screen is
 * active, OnPlay and BackButton do nothing.
 */
#include "game/menus/level_selection.h"

#include <algorithm>

#include "game/ads/ads_loader.h"
#include "game/menus/bubble_fast.h"
#include "game/presentation/typing.h"
#include "game/state/loading_manager.h"
#include "platform/tween.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT_WITH_BASE(
    LevelSelection, FreeCashPanelHost, Field("chapterNum", &LevelSelection::chapterNum),
    Field("levelsHolder", &LevelSelection::levelsHolder),
    Field("perLevelTargets", &LevelSelection::perLevelTargets),
    Field("objectiveText", &LevelSelection::objectiveText),
    Field("unlockLevelNum", &LevelSelection::unlockLevelNum),
    Field("levelNumber", &LevelSelection::levelNumber),
    Field("countLevel", &LevelSelection::countLevel), Field("left", &LevelSelection::left),
    Field("right", &LevelSelection::right), Field("totalCoin", &LevelSelection::totalCoin),
    Field("loading", &LevelSelection::loading), Operation("LoadLevel", &LevelSelection::LoadLevel),
    Operation("LeftFun", &LevelSelection::LeftFun),
    Operation("RightFun", &LevelSelection::RightFun), Operation("OnPlay", &LevelSelection::OnPlay),
    Operation("BackButton", &LevelSelection::BackButton),
    Operation("unlockLevels", &LevelSelection::unlockLevels))

namespace {
constexpr int kLevelsPerPage = 4;
constexpr float kPageAside = 2000.0f;
constexpr float kOpeningSeconds = 1.0f;
constexpr float kPagingSeconds = 0.5f;
constexpr float kObjectiveDelay = 0.1f;

// Children of a level button.
constexpr int kLock = 0;
constexpr int kHighlight = 2;
constexpr int kNewest = 3;
constexpr int kCompleted = 4;

// Buttons may have fewer children than the indices above: with three, the highlight is switched
// and the newest and completed marks are skipped.
void ShowChild(GameObject* button, int index, bool shown) {
  if (index < button->transform->childCount()) {
    button->transform->GetChild(index)->gameObject->SetActive(shown);
  }
}
}  // namespace

void LevelSelection::Awake() {
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  instance = this;
  // Unset on a fresh install; below 1 only in a store edited by hand.
  if (PreferenceStore::GetInt("UnlockedLevel") < 1) PreferenceStore::SetInt("UnlockedLevel", 1);
  unlockLevelNum = PreferenceStore::GetInt("UnlockedLevel");
  // Needs the stored value corrected first, as the page is worked out from it.
  OpenOnPage(PageOf(unlockLevelNum));
}

void LevelSelection::Start() {
  unlockLevels(unlockLevelNum);
  Time::SetTimeScale(1.0f);
  levelNumber = OpeningLevel();
  // unlockLevels has already highlighted the newest level. The two differ only when all levels are
  // complete and the choice falls back to level 1.
  if (levelNumber != unlockLevelNum) Highlight(levelNumber, true);
  TypeObjective(levelNumber);
  MovePage(countLevel, 0.0f, kOpeningSeconds);
}

void LevelSelection::Update() {
  // Read from the store every frame, so a balance that changes while the screen is open shows up
  // without a notification.
  totalCoin->text = std::to_string(PreferenceStore::GetInt("TotalEarning")) + " xp";
  if (!Input::GetBackKeyDown()) return;
  if (isFreeCash) {
    OnFreeCashBack();
  } else {
    BackButton();
  }
}

// Once every level is complete "UnlockedLevel" is one above the last level:
// all are marked completed, none is the newest.
void LevelSelection::unlockLevels(int num) {
  // With 15 buttons, num 3 marks levels 1 and 2 completed, unlocks 1 to 3 and makes 3 the newest.
  // Num 16 is clamped to 15 for unlocking, marks all 15 completed and skips the last block.
  const int unlocked = std::clamp(num, 0, levelCount());
  for (int i = 0; i < std::min(num - 1, levelCount()); ++i) {
    ShowChild(levelsHolder[i].get(), kCompleted, true);
  }
  for (int i = 0; i < unlocked; ++i) {
    if (auto* button = levelsHolder[i]->GetComponent<Button>()) button->SetEnabled(true);
    ShowChild(levelsHolder[i].get(), kLock, false);
  }
  if (num >= 1 && num <= levelCount()) {
    ShowChild(levelsHolder[num - 1].get(), kNewest, true);
    // The first loop stops below num, so a completed mark already showing on the newest level has
    // to be cleared here.
    ShowChild(levelsHolder[num - 1].get(), kCompleted, false);
    Highlight(num, true);
  }
}

// Only selects; nothing is loaded until OnPlay. A locked level can be selected and its objective
// read, but OnPlay refuses to start it.
void LevelSelection::LoadLevel(int levelNum) {
  if (levelNum < 1 || levelNum > levelCount()) {
    Debug::Log("There is no level " + std::to_string(levelNum) + " to choose");
    return;
  }
  // The bound is capped because unlockLevelNum can be one above the last button.
  for (int level = 1; level <= std::min(unlockLevelNum, levelCount()); ++level) {
    Highlight(level, false);
  }
  Highlight(levelNum, true);
  TypeObjective(levelNum);
  levelNumber = levelNum;
}

void LevelSelection::RightFun() {
  const int lastPage = static_cast<int>(chapterNum.size()) - 1;
  if (countLevel >= lastPage) return;
  // The old index is kept to slide that page out. With four pages, going right from page 2 gives
  // previous 2 and countLevel 3, which also switches the right arrow off.
  const int previous = countLevel++;
  if (countLevel >= lastPage) right->interactable = false;
  left->interactable = true;
  MovePage(previous, -kPageAside, kPagingSeconds);
  MovePage(countLevel, 0.0f, kPagingSeconds);
}

// Mirrors RightFun: the old page leaves to the right and the lower one returns from the left,
// where OpenOnPage or RightFun put it.
void LevelSelection::LeftFun() {
  if (countLevel <= 0) return;
  const int previous = countLevel--;
  if (countLevel <= 0) left->interactable = false;
  right->interactable = true;
  MovePage(previous, kPageAside, kPagingSeconds);
  MovePage(countLevel, 0.0f, kPagingSeconds);
}

// Without the lock test Play would start whatever "Level" held before.
void LevelSelection::OnPlay() {
  if (leaving()) return;
  if (!IsUnlocked(levelNumber)) {
    Debug::Log("Level " + std::to_string(levelNumber) + " is locked");
    return;
  }
  ShowPlacement(&AdsLoader::DestroyBanners);
  // Stored before the load starts, and only past the lock test. The result screen later reads the
  // same key to know which level was played.
  PreferenceStore::SetInt("Level", levelNumber);
  LoadBehindLoadingScreen("Game Play");
}

void LevelSelection::BackButton() {
  if (leaving()) return;
  ShowPlacement(&AdsLoader::HideBanner);
  LoadBehindLoadingScreen("Vehicle Selection");
}

// The levelCount test matters once everything is complete: with 15 buttons and unlockLevelNum 16,
// level 16 is still refused.
bool LevelSelection::IsUnlocked(int level) const {
  return level >= 1 && level <= levelCount() && level <= unlockLevelNum;
}

// Four levels to a page: level 4 gives 3 / 4 = 0 and level 5 gives 4 / 4 = 1. Levels beyond the
// last page's share stay on that page, and a number without a button opens page 0.
int LevelSelection::PageOf(int level) const {
  if (level < 1 || level > levelCount()) return 0;
  const int lastPage = std::max(static_cast<int>(chapterNum.size()) - 1, 0);
  return std::min((level - 1) / kLevelsPerPage, lastPage);
}

int LevelSelection::OpeningLevel() const {
  return unlockLevelNum <= levelCount() ? unlockLevelNum : 1;
}

void LevelSelection::OpenOnPage(int page) {
  MovePage(page, 0.0f, kOpeningSeconds);
  // Pages below the opening one are parked on the left, so that LeftFun brings them in from that
  // side. Pages above it are not moved here.
  for (int lower = page - 1; lower >= 0; --lower) MovePage(lower, -kPageAside, kOpeningSeconds);
  left->interactable = page > 0;
  if (page > 0 && page == static_cast<int>(chapterNum.size()) - 1) right->interactable = false;
  countLevel = page;
}

void LevelSelection::MovePage(int page, float x, float seconds) {
  // Pages outside the list are ignored, so callers need not test for an empty chapterNum.
  if (page < 0 || page >= static_cast<int>(chapterNum.size())) return;
  // The slide ignores the time scale because Awake starts it before Start sets the scale back to
  // 1.
  Tween::MoveAnchored(chapterNum[page].get(), glm::vec3(x, 0.0f, 0.0f),
                      {.time = seconds, .ease = Ease::Spring, .ignoreTimeScale = true});
}

// Level counts from 1 and must have a button, as the index is not tested here.
void LevelSelection::Highlight(int level, bool on) {
  GameObject* button = levelsHolder[level - 1].get();
  ShowChild(button, kHighlight, on);
  if (auto* pulse = button->GetComponent<BubbleFast>()) pulse->SetEnabled(on);
}

void LevelSelection::TypeObjective(int level) {
  // The cast lets one comparison cover both ends: level 0 becomes a huge index and, like a level
  // past the list, types an empty text.
  const auto index = static_cast<std::size_t>(level - 1);
  objectiveText->Typer(index < perLevelTargets.size() ? perLevelTargets[index] : "",
                       kObjectiveDelay);
}

void LevelSelection::LoadBehindLoadingScreen(const std::string& scene) {
  curbside::LoadBehindLoadingScreen(loading.get(), scene);
}

bool LevelSelection::leaving() const {
  return loading->activeSelf();
}

}  // namespace curbside
