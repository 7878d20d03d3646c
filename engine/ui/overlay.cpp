// The registry of engine-drawn layers above the canvases.
#include "engine/ui/overlay.h"

#include <algorithm>
#include <vector>

#include "engine/core/service.h"
#include "engine/ui/ui_state.h"
#include "engine/ui/ui_system.h"

namespace curbside::detail {
namespace {

std::vector<OverlayLayer*>& Layers() {
  return UiState::Get().overlays;
}

}  // namespace

UiState& UiState::Get() {
  return Service<UiState>::Get();
}

void AddOverlayLayer(OverlayLayer* layer) {
  auto& layers = Layers();
  if (layer && std::find(layers.begin(), layers.end(), layer) == layers.end()) {
    layers.push_back(layer);
  }
}

void RemoveOverlayLayer(OverlayLayer* layer) {
  std::erase(Layers(), layer);
}

void DrawOverlays(DrawList& list) {
  for (const OverlayLayer* layer : Layers()) layer->Draw(list);
}

// A layer may add or remove layers while it takes a press.
bool OverlaysTakePress(const glm::vec2& position) {
  const std::vector<OverlayLayer*> layers = Layers();
  return std::any_of(layers.rbegin(), layers.rend(),
                     [&position](OverlayLayer* layer) { return layer->HandlePress(position); });
}

}  // namespace curbside::detail
