/*
 * Creates the overlay object once and leaves its visibility to a key hook in the input phase.
 */
#include "app/frame_rate_overlay.h"

#include "engine/core/frame_phases.h"
#include "platform/engine.h"

namespace curbside::detail {

void AddFrameRateOverlay(bool shown) {
  const ComponentType* display = ComponentType::Find(kFrameRateType);
  if (!display) return;
  GameObject* overlay = GameObject::Create("FrameRate");
  overlay->AddComponent(*display);
  DontDestroyOnLoad(overlay);
  overlay->SetActive(shown);
  // The hook outlives this call, so it holds a Ref and tests it before each use.
  FramePhases::Get().Add(Phase::Input, "frame-rate key", [handle = Ref<GameObject>(overlay)] {
    if (handle && Input::GetKeyDown(kFrameRateKey)) handle->SetActive(!handle->activeSelf());
  });
}

}  // namespace curbside::detail
