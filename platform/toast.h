// The platform's short notification: a line of text near the bottom of the
// screen for about two seconds, also written to the log.
#pragma once

#include <string>

namespace curbside {

class Toast {
 public:
  // A new toast replaces the one on screen.
  static void Show(const std::string& message);
};

}  // namespace curbside
