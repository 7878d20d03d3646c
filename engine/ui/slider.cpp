// A horizontal bar filled from the left by its value.
#include <algorithm>

#include "platform/engine/ui.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(Slider, Field("minValue", &Slider::minValue),
                            Field("maxValue", &Slider::maxValue), Field("value", &Slider::value),
                            Field("backgroundColor", &Slider::backgroundColor),
                            Field("fillColor", &Slider::fillColor))

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

}  // namespace curbside
