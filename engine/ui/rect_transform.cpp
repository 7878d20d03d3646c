// Anchored placement of a widget inside its parent's rectangle.
#include "engine/ui/layout.h"
#include "platform/engine/ui.h"

namespace curbside {

// Registers the placement fields for scene data and computes the screen rectangle from them. The
// rectangle is worked out anew on each call through the whole parent chain, so it reflects changes
// at once but costs a walk every time.
CURBSIDE_REGISTER_COMPONENT(RectTransform, Field("anchorMin", &RectTransform::anchorMin),
                            Field("anchorMax", &RectTransform::anchorMax),
                            Field("anchoredPosition", &RectTransform::anchoredPosition),
                            Field("sizeDelta", &RectTransform::sizeDelta),
                            Field("pivot", &RectTransform::pivot))

Rect RectTransform::screenRect() const {
  return detail::FrameOf(*gameObject).ScreenRect();
}

}  // namespace curbside
