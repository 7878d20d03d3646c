/*
 * Filters access to the run controller, so that callers get null, and the flag setters do nothing,
 * once the run has ended or, for the stricter test, once either flag is up.
 */
#include "game/level/run_hazard.h"

namespace curbside {

HoodScript* RunInPlay() {
  HoodScript* hood = HoodScript::instance.get();
  return hood && !hood->runEnded() ? hood : nullptr;
}

HoodScript* UndecidedRun() {
  HoodScript* hood = RunInPlay();
  return hood && !hood->gameOver && !hood->endPosition ? hood : nullptr;
}

void FailRun() {
  if (HoodScript* hood = UndecidedRun()) hood->gameOver = true;
}

void FinishRun() {
  if (HoodScript* hood = UndecidedRun()) hood->endPosition = true;
}

bool IsTagged(const Collider* collider, const char* tag) {
  return collider && collider->gameObject && collider->gameObject->tag == tag;
}

}  // namespace curbside
