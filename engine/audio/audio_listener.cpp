// The listener's table; its volume is shared by every sound.
#include "platform/engine/audio.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(AudioListener)

}  // namespace curbside
