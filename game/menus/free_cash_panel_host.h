// The free-cash panel that the menu screens share: open it with the punch
// animation, ask for a rewarded video while online (the screen's own offline
// message otherwise), close it. A screen derives from it instead of from
// Component, passes its offline message to the constructor and registers
// with it as its base (CURBSIDE_REGISTER_COMPONENT_WITH_BASE).
#pragma once

#include <string>

#include "platform/engine.h"

namespace curbside {

class FreeCashPanelHost : public Component {
  CURBSIDE_COMPONENT_BASE(FreeCashPanelHost)

  Ref<GameObject> freeCashPanel;  // its first child is the part that punches
  bool isFreeCash = false;        // true while the panel is open

  void OnFreeCashPanel();
  // Offline: a toast, and the panel stays open. Online: the request, then
  // the panel closes, whether or not a video shows.
  void OnWatchVideo();
  void OnFreeCashBack();

 protected:
  explicit FreeCashPanelHost(std::string offlineMessage)
      : offlineMessage_(std::move(offlineMessage)) {}

 private:
  std::string offlineMessage_;
};

}  // namespace curbside
