// How a menu panel opens: switched on, with a punch of its first child.
#pragma once

#include "platform/engine.h"

namespace curbside {

void OpenPanel(GameObject* panel, float seconds = 1.0f);

}  // namespace curbside
