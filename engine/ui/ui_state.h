// What the UI keeps between frames: the overlay layers and the presses in
// progress. One per engine.
#pragma once

#include <map>
#include <vector>

#include "engine/ui/overlay.h"
#include "platform/engine/object.h"

namespace curbside::detail {

struct UiState {
  static UiState& Get();

  // Where the Up and the click of a pointer that went down on a widget go.
  struct Press {
    Ref<GameObject> upTarget;
    Ref<GameObject> clickTarget;
  };

  std::vector<OverlayLayer*> overlays;  // drawn in this order, above every canvas
  std::map<int, Press> presses;         // by pointer id
};

}  // namespace curbside::detail
