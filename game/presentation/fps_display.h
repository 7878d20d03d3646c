// Diagnostic overlay: frames per scaled second, measured over short
// intervals, drawn across the bottom tenth of the screen. It reads the time
// the window's frames really took, so a script run on the virtual clock
// shows what the machine draws, not the virtual 60.
#pragma once

#include <cstdint>

#include "platform/engine.h"

namespace curbside {

class FpsDisplay : public Component {
  CURBSIDE_COMPONENT(FpsDisplay)

  float interval = 0.2f;
  float startTime = 0.0f;
  float dt = 0.0f;
  std::int32_t flameCnt = 0;
  std::int32_t fps = 0;

  void LateUpdate() override;
  void OnGUI() override;
};

}  // namespace curbside
