/*
 * On Awake, switches its own object off unless the stored level number is listed; an empty list
 * matches no level.
 */
#include "game/level/active_in_levels.h"

#include <algorithm>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(ActiveInLevels, Field("levels", &ActiveInLevels::levels))

void ActiveInLevels::Awake() {
  const int level = PreferenceStore::GetInt("Level");
  if (std::find(levels.begin(), levels.end(), level) == levels.end()) {
    gameObject->SetActive(false);
  }
}

}  // namespace curbside
