// What hazards and finish triggers may do to the run. A run is decided by
// the first flag raised: a level already won is not failed by a hazard
// that strikes while its last drop-off plays (nor a failed run won by a
// landing), so the run controller never sees both flags and a run that
// could then never end. Once the outcome is stored, "Game Over" is on its
// way and nothing may touch the run, the time scale or the banners again.
#pragma once

#include "game/level/hood_script.h"

namespace curbside {

// The run controller while neither flag is raised, the run is not won and
// no outcome is stored.
HoodScript* UndecidedRun();

// The run controller until its outcome is stored.
HoodScript* RunInPlay();

// Raises `gameOver`, or `endPosition`, unless the run is already decided.
void FailRun();
void FinishRun();

// Whether a collider's object carries the tag.
bool IsTagged(const Collider* collider, const char* tag);

}  // namespace curbside
