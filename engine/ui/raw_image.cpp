// A widget that shows a camera's render texture.
#include "platform/engine/camera.h"
#include "platform/engine/ui.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(RawImage, Field("color", &Graphic::color),
                            Field("raycastTarget", &Graphic::raycastTarget),
                            Field("texture", &RawImage::texture))

}  // namespace curbside
