// The level list: the levels as buttons on pages of four, opened on the page
// of the newest unlocked level with that level chosen and its objective
// typed out; paging, choosing any unlocked level, and Play, which stores the
// level and loads it behind the loading screen. Back returns to the
// showroom. Carries the free-cash panel.
#pragma once

#include <string>
#include <vector>

#include "game/menus/free_cash_panel_host.h"
#include "platform/engine.h"

namespace curbside {

class Typing;

class LevelSelection : public FreeCashPanelHost {
  CURBSIDE_COMPONENT(LevelSelection)

 public:
  LevelSelection() : FreeCashPanelHost("No Internet Available") {}

  // The level list of the running scene.
  static inline Ref<LevelSelection> instance;

  std::vector<Ref<RectTransform>> chapterNum;  // the pages, moved by anchored position
  // One button per level. Children: 0 lock, 2 highlight, 3 newest, 4 completed.
  std::vector<Ref<GameObject>> levelsHolder;
  std::vector<std::string> perLevelTargets;  // each level's objective
  Ref<Typing> objectiveText;
  int unlockLevelNum = 0;  // "UnlockedLevel" as the screen opened
  int levelNumber = 0;     // the chosen level
  int countLevel = 0;      // the page on display
  Ref<Button> left;
  Ref<Button> right;
  Ref<Text> totalCoin;
  Ref<GameObject> loading;  // the loading screen, inactive until the screen leaves

  void Awake() override;
  void Start() override;
  // The balance, and the Back key: closes the free-cash panel if it is
  // open, else returns to the showroom.
  void Update() override;

  // Chooses a level (from 1) and types its objective.
  void LoadLevel(int levelNum);
  void LeftFun();
  void RightFun();
  // Stores the chosen level and loads it; a locked level does not start.
  void OnPlay();
  void BackButton();
  void unlockLevels(int num);

  int levelCount() const { return static_cast<int>(levelsHolder.size()); }
  bool IsUnlocked(int level) const;

 private:
  int PageOf(int level) const;
  // The level chosen as the screen opens: the newest unlocked one, or the
  // first once every level is complete.
  int OpeningLevel() const;
  void OpenOnPage(int page);
  void MovePage(int page, float x, float seconds);
  void Highlight(int level, bool on);
  void TypeObjective(int level);
  void LoadBehindLoadingScreen(const std::string& scene);
  bool leaving() const;
};

}  // namespace curbside
