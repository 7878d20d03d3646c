// The frame loop's entry points into the UI: layout, drawing, pointer
// delivery and the immediate-mode pass.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/input_events.h"
#include "engine/ui/draw_list.h"

namespace curbside::detail {

// Appends every active canvas of the world, lowest sortingOrder first.
void BuildCanvasDrawList(DrawList& list);
// GUI::Label appends to `list` between these two calls.
void BeginGUI(DrawList& list);
void EndGUI();
// Overlay layers (toasts, advertisement cards), above everything else.
void DrawOverlays(DrawList& list);
// Overlays first, then the topmost raycast target under the pointer; a click
// is a down and an up on the same object.
void DispatchPointer(const PointerEvent& event);
// The topmost widget object under a point that would receive a press, or null.
GameObject* RaycastWidget(const glm::vec2& position);

}  // namespace curbside::detail
