// Opening, request and closing of the free-cash panel.
#include "game/ads/free_cash_panel_host.h"

#include "game/ads/free_cash_request.h"
#include "platform/tween.h"

namespace curbside {

// Shows and hides the free-cash panel, with isFreeCash set and cleared alongside it, and punches
// the panel's first child on opening.
void PunchOpen(GameObject* panel) {
  Transform* transform = panel->transform;
  if (transform->childCount() > 0) {
    Tween::PunchScale(transform->GetChild(0)->gameObject, glm::vec3(1.5f, 1.5f, 0.0f), 1.0f);
  }
}

void FreeCashPanelHost::OnFreeCashPanel() {
  isFreeCash = true;
  freeCashPanel->SetActive(true);
  PunchOpen(freeCashPanel.get());
}

void FreeCashPanelHost::OnWatchVideo() {
  // False means the device is offline: the toast has been shown and the panel stays open.
  if (RequestFreeCash(offlineMessage_)) OnFreeCashBack();
}

void FreeCashPanelHost::OnFreeCashBack() {
  isFreeCash = false;
  freeCashPanel->SetActive(false);
}

}  // namespace curbside
