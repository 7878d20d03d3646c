// The free-cash panel that the menu screens share: open it with the punch
// animation, ask for a rewarded video while online (the screen's own offline
// message otherwise), close it. A screen inherits it next to Component,
// passes its offline message to the constructor and lists the members in
// its reflection table with CURBSIDE_FREE_CASH_PANEL_ENTRIES(Screen).
#pragma once

#include <string>

#include "platform/engine.h"

namespace curbside {

class FreeCashPanelHost {
 public:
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
  ~FreeCashPanelHost() = default;

 private:
  std::string offlineMessage_;
};

}  // namespace curbside

// The panel's fields and operations in a screen's reflection table.
#define CURBSIDE_FREE_CASH_PANEL_ENTRIES(Screen)                                  \
  ::curbside::Field<Screen>("freeCashPanel", &Screen::freeCashPanel),             \
      ::curbside::Field<Screen>("isFreeCash", &Screen::isFreeCash),               \
      ::curbside::Operation<Screen>("OnFreeCashPanel", &Screen::OnFreeCashPanel), \
      ::curbside::Operation<Screen>("OnWatchVideo", &Screen::OnWatchVideo),       \
      ::curbside::Operation<Screen>("OnFreeCashBack", &Screen::OnFreeCashBack)
