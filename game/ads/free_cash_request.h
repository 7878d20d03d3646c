// The one way to ask for free cash: only while the device is online, and
// through the registered ad placement manager. Used by the free-cash panels
// and by the run's rescue offer.
#pragma once

#include <string>

namespace curbside {

// Offline: shows the toast `offlineMessage`, requests nothing and returns
// false. Online: calls AdsLoader::instance->FreeCash() and returns true.
bool RequestFreeCash(const std::string& offlineMessage);

}  // namespace curbside
