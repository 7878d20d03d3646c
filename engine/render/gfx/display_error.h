// The one error of the drawing layer: no window, no GL, a shader that does not
// build, a screenshot that cannot be written. Its message is one line.
#pragma once

#include <stdexcept>

namespace curbside::detail {

class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace curbside::detail
