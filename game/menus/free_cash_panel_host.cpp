// Opening, request and closing of the free-cash panel.
#include "game/menus/free_cash_panel_host.h"

#include "game/ads/free_cash_request.h"
#include "game/menus/panel_opening.h"

namespace curbside {

// Keeps isFreeCash in step with the panel: opening sets it, and closing, by the back operation or
// after a request that went through, clears it.
CURBSIDE_REGISTER_BASE(FreeCashPanelHost, Field("freeCashPanel", &FreeCashPanelHost::freeCashPanel),
                       Field("isFreeCash", &FreeCashPanelHost::isFreeCash),
                       Operation("OnFreeCashPanel", &FreeCashPanelHost::OnFreeCashPanel),
                       Operation("OnWatchVideo", &FreeCashPanelHost::OnWatchVideo),
                       Operation("OnFreeCashBack", &FreeCashPanelHost::OnFreeCashBack))

void FreeCashPanelHost::OnFreeCashPanel() {
  // Screens read this flag to let the Back key close the panel before it leaves the screen.
  isFreeCash = true;
  OpenPanel(freeCashPanel.get());
}

// A false result keeps the panel open for another try.
void FreeCashPanelHost::OnWatchVideo() {
  if (RequestFreeCash(offlineMessage_)) OnFreeCashBack();
}

void FreeCashPanelHost::OnFreeCashBack() {
  isFreeCash = false;
  freeCashPanel->SetActive(false);
}

}  // namespace curbside
