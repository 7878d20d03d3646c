// The registry of engine-drawn layers above the canvases.
#include "engine/ui/overlay.h"

#include <algorithm>
#include <vector>

#include "engine/ui/ui_system.h"

namespace curbside::detail {
namespace {

std::vector<OverlayLayer*>& Layers() {
  static std::vector<OverlayLayer*> layers;
  return layers;
}

}  // namespace

void AddOverlayLayer(OverlayLayer* layer) {
  auto& layers = Layers();
  if (layer && std::find(layers.begin(), layers.end(), layer) == layers.end()) {
    layers.push_back(layer);
  }
}

void RemoveOverlayLayer(OverlayLayer* layer) {
  std::erase(Layers(), layer);
}

// Each pass walks a copy: a layer may add or remove layers while it runs.
void AdvanceOverlays(float unscaledSeconds) {
  const std::vector<OverlayLayer*> layers = Layers();
  for (OverlayLayer* layer : layers) layer->Advance(unscaledSeconds);
}

void DrawOverlays(DrawList& list) {
  for (const OverlayLayer* layer : Layers()) layer->Draw(list);
}

bool OverlaysTakePress(const glm::vec2& position) {
  const std::vector<OverlayLayer*> layers = Layers();
  return std::any_of(layers.rbegin(), layers.rend(),
                     [&position](OverlayLayer* layer) { return layer->HandlePress(position); });
}

}  // namespace curbside::detail
