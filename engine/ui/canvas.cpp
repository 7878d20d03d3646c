// The root of a widget tree and its scaling to the screen.
#include <cmath>

#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(Canvas, Field("referenceResolution", &Canvas::referenceResolution),
                            Field("sortingOrder", &Canvas::sortingOrder))

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // Matching width and height halfway keeps a layout usable on both
  // landscape phones and squarer tablets.
  const float widthRatio = static_cast<float>(Screen::width()) / referenceResolution.x;
  const float heightRatio = static_cast<float>(Screen::height()) / referenceResolution.y;
  return std::sqrt(widthRatio) * std::sqrt(heightRatio);
}

}  // namespace curbside
