// The level's sun, its sound effects and the stored settings that switch
// them as the level starts.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

Json Sun();
Json SoundEffectsObject();
Json SettingsObject();

}  // namespace levelgen
