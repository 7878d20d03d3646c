// Alpha and input switches shared by a widget subtree; the UI system reads them
// while it walks the tree.
#include "platform/engine/ui.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(CanvasGroup, Field("alpha", &CanvasGroup::alpha),
                            Field("interactable", &CanvasGroup::interactable),
                            Field("blocksRaycasts", &CanvasGroup::blocksRaycasts))

}  // namespace curbside
