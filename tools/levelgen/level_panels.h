// The level's dialogs: the pause menu, the exit question, the notice that
// no video is available, and the rescue offer after a fall into the water.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

Json PauseMenu();
Json ExitPanel();
Json NoVideoNotice();
// Its first child is the gauge that drains while the offer stands.
Json SaveMe();

}  // namespace levelgen
