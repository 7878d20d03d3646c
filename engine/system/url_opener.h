// Hands an address to the desktop's link opener through SDL.
#pragma once

#include <string>

namespace curbside::detail {

// Logs why and returns false when the address could not be handed over.
bool OpenWithDesktop(const std::string& address);

}  // namespace curbside::detail
