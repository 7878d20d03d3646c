// Layers the engine itself draws above every canvas (toasts, advertisement
// cards). A layer sees pointer presses before the widgets and may take them.
#pragma once

#include "engine/ui/draw_list.h"

namespace curbside::detail {

class OverlayLayer {
 public:
  virtual ~OverlayLayer() = default;
  virtual void Draw(DrawList& list) const = 0;
  // True if the layer took the press (it then reaches no widget).
  virtual bool HandlePress(const glm::vec2& position) = 0;
};

// Layers are drawn in registration order, above all canvases. The caller keeps
// the layer alive until it removes it. A layer that changes with time
// advances in a frame phase of its own (engine/core/frame_phases.h).
void AddOverlayLayer(OverlayLayer* layer);
void RemoveOverlayLayer(OverlayLayer* layer);
// Offers a press to the layers, topmost first; true if one took it.
bool OverlaysTakePress(const glm::vec2& position);

}  // namespace curbside::detail
