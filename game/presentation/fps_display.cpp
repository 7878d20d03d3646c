/*
 * Counts frames over a wall-time window of at least interval seconds, then stores the rate that
 * OnGUI draws until the next window ends.
 */
#include "game/presentation/fps_display.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(FpsDisplay, Field("interval", &FpsDisplay::interval),
                            Field("startTime", &FpsDisplay::startTime),
                            Field("dt", &FpsDisplay::dt), Field("flameCnt", &FpsDisplay::flameCnt),
                            Field("fps", &FpsDisplay::fps))

void FpsDisplay::LateUpdate() {
  dt = Time::wallTime() - startTime;
  flameCnt += 1;
  if (dt >= interval) {
    // 12 frames in 0.21 s give 57.1, shown as 57; interval must stay above zero because dt is the
    // divisor.
    fps = static_cast<std::int32_t>(static_cast<float>(flameCnt) / dt);
    flameCnt = 0;
    startTime = Time::wallTime();
  }
}

void FpsDisplay::OnGUI() {
  // At a screen height of 1080 the band is 108 high and starts at 972.
  const int bandHeight = Screen::height() / 10;
  const Rect band{0.0f, static_cast<float>(Screen::height() - bandHeight),
                  static_cast<float>(Screen::width()), static_cast<float>(bandHeight)};
  GUIStyle style;
  style.fontSize = bandHeight;
  style.textColor = glm::vec4(1.0f);
  style.alignment = TextAnchor::UpperLeft;
  GUI::Label(band, "FPS:" + std::to_string(fps), style);
}

}  // namespace curbside
