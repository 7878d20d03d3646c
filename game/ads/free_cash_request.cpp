// The online test in front of the free-cash request.
#include "game/ads/free_cash_request.h"

#include "game/ads/ads_loader.h"
#include "platform/engine.h"
#include "platform/toast.h"

namespace curbside {

bool RequestFreeCash(const std::string& offlineMessage) {
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    Toast::Show(offlineMessage);
    return false;
  }
  ShowPlacement(&AdsLoader::FreeCash);
  return true;
}

}  // namespace curbside
