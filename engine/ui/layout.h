// Where a widget sits on the screen. Layout runs in canvas units (reference
// pixels, y up, origin bottom left); the canvas scale factor and the local
// scales of the rectangles above a widget map those units to screen pixels.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/ui.h"

namespace curbside::detail {

struct LayoutFrame {
  glm::vec2 min{0.0f};  // laid-out rectangle, canvas units, y up
  glm::vec2 size{0.0f};
  glm::vec2 scale{1.0f};  // canvas units to y-up pixels: scale * point + offset
  glm::vec2 offset{0.0f};

  Rect ScreenRect() const;
};

// The topmost Canvas at or above the object, or null.
Canvas* RootCanvasOf(const GameObject& object);
// The whole screen, in the canvas's units.
LayoutFrame CanvasFrame(const Canvas& canvas);
// The frame of an object whose parent has `parent`: its RectTransform's
// placement, or the parent's frame when it has none.
LayoutFrame ChildFrame(const LayoutFrame& parent, const GameObject& child);
// The frame of any object, laid out from its root canvas (or from the bare
// screen at scale 1 when no canvas is above it).
LayoutFrame FrameOf(const GameObject& object);

}  // namespace curbside::detail
