/*
 * Filters the run controller twice, first for a run still in play, then for one that nothing has
 * decided. The flag setters act on the second result, so the first call wins and later ones do
 * nothing.
 */
#include "game/level/run_hazard.h"

namespace curbside {

HoodScript* RunInPlay() {
  HoodScript* hood = HoodScript::instance.get();
  return hood && !hood->runEnded() ? hood : nullptr;
}

HoodScript* UndecidedRun() {
  HoodScript* hood = RunInPlay();
  return hood && !hood->gameOver && !hood->endPosition && !hood->won() ? hood : nullptr;
}

void FailRun() {
  if (HoodScript* hood = UndecidedRun()) hood->gameOver = true;
}

// A landing wins the run with whatever fare it holds.
void FinishRun() {
  HoodScript* hood = UndecidedRun();
  if (!hood) return;
  hood->RecordWin(PreferenceStore::GetInt("Earning"));
  hood->endPosition = true;
}

// A null collider, or one without an object, counts as untagged.
bool IsTagged(const Collider* collider, const char* tag) {
  return collider && collider->gameObject && collider->gameObject->tag == tag;
}

}  // namespace curbside
