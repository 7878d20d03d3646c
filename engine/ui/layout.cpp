// Anchor layout of rectangles inside their parents, as the widgets and the
// pointer raycast both need it.
#include "engine/ui/layout.h"

#include <algorithm>
#include <vector>

#include "platform/engine/input.h"

namespace curbside::detail {
namespace {

// Works out where an object lies on the screen by starting from the root canvas, or the bare
// screen, and deriving one frame per object down the parent chain. Each frame holds a rectangle in
// canvas units plus the scale and offset that map it to pixels. Only ScreenRect applies that
// mapping and turns the y axis over.
GameObject* ParentOf(const GameObject& object) {
  Transform* parent = object.transform->parent();
  return parent ? parent->gameObject : nullptr;
}

LayoutFrame ScreenFrame() {
  LayoutFrame frame;
  frame.size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return frame;
}

}  // namespace

Rect LayoutFrame::ScreenRect() const {
  // A negative laid-out size draws nothing; a negative scale mirrors.
  const glm::vec2 extent = glm::max(size, glm::vec2(0.0f));
  const glm::vec2 a = scale * min + offset;
  const glm::vec2 b = scale * (min + extent) + offset;
  // A negative scale swaps the two corners, so they are sorted again to keep width and height from
  // going negative.
  const glm::vec2 low = glm::min(a, b);
  const glm::vec2 high = glm::max(a, b);
  const float screenHeight = static_cast<float>(Screen::height());
  // The top edge becomes the distance from the top of the screen: on a screen 1080 high, a top
  // edge at 300 gives y = 780.
  return {low.x, screenHeight - high.y, high.x - low.x, high.y - low.y};
}

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* at = &object; at; at = ParentOf(*at)) {
    // Later finds overwrite earlier ones, so the topmost canvas wins and nested ones do not count.
    if (auto* canvas = at->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

LayoutFrame CanvasFrame(const Canvas& canvas) {
  const float factor = canvas.scaleFactor();
  LayoutFrame frame = ScreenFrame();
  // Size times scale must give the screen again: 1920 pixels at a factor of 2 are 960 units.
  frame.size /= factor;
  frame.scale = glm::vec2(factor);
  return frame;
}

LayoutFrame ChildFrame(const LayoutFrame& parent, const GameObject& child) {
  const auto* rect = child.GetComponent<RectTransform>();
  if (!rect) return parent;
  const glm::vec2 anchorLow = parent.min + rect->anchorMin * parent.size;
  const glm::vec2 anchorHigh = parent.min + rect->anchorMax * parent.size;
  const glm::vec2 pivotPoint =
      glm::mix(anchorLow, anchorHigh, rect->pivot) + glm::vec2(rect->anchoredPosition);

  LayoutFrame frame;
  // With both anchors at one point, the size is sizeDelta alone. Anchors spanning a parent 800
  // wide with a delta of -40 give 760.
  frame.size = anchorHigh - anchorLow + rect->sizeDelta;
  frame.min = pivotPoint - rect->pivot * frame.size;
  // The rectangle's own scale works about its pivot, on top of its parents'.
  const glm::vec2 local(child.transform->localScale());
  frame.scale = parent.scale * local;
  // This offset keeps the pivot in place under the local scale. With a parent scale of 1, no
  // parent offset, a local scale of 2 and the pivot at 100, it is -100, and 2 * 100 - 100 is 100
  // again.
  frame.offset = parent.scale * (1.0f - local) * pivotPoint + parent.offset;
  return frame;
}

LayoutFrame FrameOf(const GameObject& object) {
  Canvas* root = RootCanvasOf(object);
  std::vector<const GameObject*> chain;
  for (const GameObject* at = &object; at; at = ParentOf(*at)) {
    // The root canvas's own object stays out of the chain, so its RectTransform and local scale
    // have no effect here.
    if (root && at == root->gameObject) break;
    chain.push_back(at);
  }
  LayoutFrame frame = root ? CanvasFrame(*root) : ScreenFrame();
  // The chain was gathered from the object upwards, so it is walked backwards: a child's frame
  // needs its parent's first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
  return frame;
}

}  // namespace curbside::detail
