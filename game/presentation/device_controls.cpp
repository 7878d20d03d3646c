/*
 * Decides each frame whether the on-screen controls or the key legend show, and touches the scene
 * only when that answer is new.
 */
#include "game/presentation/device_controls.h"

#include <cstdint>
#include <limits>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(DeviceControls, Field("touchControls", &DeviceControls::touchControls),
                            Field("keyLegend", &DeviceControls::keyLegend))

bool DeviceControls::ControlStyleChosen() {
  // Only the settings' Save writes the key, so any value there is a choice.
  constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::min();
  return PreferenceStore::GetInt("Controls", kUnset) != kUnset;
}

void DeviceControls::Start() {
  // Read once, so a style saved later counts only for a component started afterwards.
  styleChosen_ = ControlStyleChosen();
}

void DeviceControls::Update() {
  const bool touch = styleChosen_ || Input::touchScreen();
  // shown_ starts false, so without applied_ a first answer of false would never hide the
  // controls.
  if (applied_ && touch == shown_) return;
  Show(touch);
}

void DeviceControls::Show(bool touch) {
  for (const Ref<GameObject>& control : touchControls) {
    auto* group = control ? control->GetComponent<CanvasGroup>() : nullptr;
    if (!group) continue;
    group->alpha = touch ? 1.0f : 0.0f;
    group->blocksRaycasts = touch;
  }
  if (keyLegend) keyLegend->SetActive(!touch);
  shown_ = touch;
  applied_ = true;
}

}  // namespace curbside
