// The Play button's own switch on the level list: usable once the chosen
// level is unlocked, unusable on request (e.g. once Play was pressed).
#pragma once

#include "platform/engine.h"

namespace curbside {

class Temporary : public Component {
  CURBSIDE_COMPONENT(Temporary)

 public:
  // Makes the button on this object interactable when the list's chosen
  // level is unlocked; otherwise leaves it as it is.
  void OnShow();
  void OnHide();
};

}  // namespace curbside
