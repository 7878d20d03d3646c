// The frame loop's view of the widgets: one walk of every active canvas in
// drawing order feeds both the draw list and the pointer raycast, so what is
// drawn on top is also what takes the press.
#include "engine/ui/ui_system.h"

#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/overlay.h"
#include "engine/ui/ui_state.h"
#include "platform/engine/camera.h"
#include "platform/engine/input.h"

namespace curbside::detail {
namespace {

// What the canvas groups above a widget say about it.
struct GroupState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  glm::vec4 tint{1.0f};  // the state colours of the buttons above
};

// A drawable widget (Image, Text or Slider) with its place on the screen.
struct WidgetEntry {
  // Borrowed, not owned. Entries are collected afresh for each draw and each raycast, so none has
  // to outlive its component.
  const Component* widget = nullptr;
  LayoutFrame frame;
  GroupState group;
};

// Null for an object without a parent, which is what ends each upward walk in this file.
GameObject* ParentOf(const GameObject& object) {
  Transform* parent = object.transform->parent();
  return parent ? parent->gameObject : nullptr;
}

// Slider needs its own test beside Graphic. An entry that is no Graphic is drawn, but
// RaycastTarget passes over it.
bool IsWidget(const Component& component) {
  return IsA<Graphic>(component) || IsA<Slider>(component);
}

void ApplyGroup(const GameObject& object, GroupState& group) {
  if (const auto* canvasGroup = object.GetComponent<CanvasGroup>();
      canvasGroup && canvasGroup->enabled()) {
    group.alpha *= canvasGroup->alpha;
    group.blocksRaycasts = group.blocksRaycasts && canvasGroup->blocksRaycasts;
  }
  if (const auto* button = object.GetComponent<Button>(); button && button->enabled()) {
    group.tint *= button->stateColor();
  }
}

// Groups on objects above a canvas count for it too, as they do for buttons.
GroupState GroupsAbove(const GameObject& canvasObject) {
  GroupState group;
  // Starts at the parent because CollectTree applies the canvas object's own group. Starting at
  // the canvas itself would count that group twice.
  for (const GameObject* above = ParentOf(canvasObject); above; above = ParentOf(*above)) {
    ApplyGroup(*above, group);
  }
  return group;
}

// Depth first, parent before children, so children are drawn over their parent and later siblings
// over earlier ones. The group is passed by value, which keeps one branch's alpha from leaking
// into the next.
void CollectTree(const GameObject& object, const LayoutFrame& frame, GroupState group,
                 std::vector<WidgetEntry>& out) {
  // Returning here drops the whole subtree, not just this object.
  if (!object.activeInHierarchy()) return;
  ApplyGroup(object, group);
  for (const auto& component : object.components()) {
    if (component->enabled() && IsWidget(*component))
      out.push_back({component.get(), frame, group});
  }
  for (int i = 0; i < object.transform->childCount(); ++i) {
    const GameObject& child = *object.transform->GetChild(i)->gameObject;
    CollectTree(child, ChildFrame(frame, child), group, out);
  }
}

std::vector<const Canvas*> RootCanvases() {
  std::vector<const Canvas*> canvases;
  for (Component* component : World::Get().ComponentsOfType(Canvas::StaticType())) {
    const auto* canvas = static_cast<const Canvas*>(component);
    // A nested canvas is left out because the walk from its root canvas already reaches its
    // widgets; listing it too would draw them twice.
    if (World::IsListed(canvas) && canvas->isActiveAndEnabled() &&
        RootCanvasOf(*canvas->gameObject) == canvas) {
      canvases.push_back(canvas);
    }
  }
  // Stable, so canvases with equal sortingOrder keep the order in which the world lists them, and
  // drawing and raycast agree on which is on top.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

// Every widget of every active canvas, in drawing order (later on top).
std::vector<WidgetEntry> CollectWidgets() {
  std::vector<WidgetEntry> widgets;
  for (const Canvas* canvas : RootCanvases()) {
    CollectTree(*canvas->gameObject, CanvasFrame(*canvas), GroupsAbove(*canvas->gameObject),
                widgets);
  }
  return widgets;
}

glm::vec4 Tinted(glm::vec4 color, const GroupState& group) {
  color *= group.tint;
  color.a *= group.alpha;
  return color;
}

// Works on a copy, so the component's own colour is never changed by fades or groups.
glm::vec4 WithAlpha(glm::vec4 color, float alphaFactor) {
  color.a *= alphaFactor;
  return color;
}

void DrawImage(const Image& image, const WidgetEntry& entry, DrawList& list) {
  const glm::vec4 color = Tinted(WithAlpha(image.color, image.crossFadeAlpha()), entry.group);
  if (color.a <= 0.0f) return;
  list.AddQuad({entry.frame.ScreenRect(), color, image.shape, image.filled, image.fillAmount});
}

void DrawRawImage(const RawImage& image, const WidgetEntry& entry, DrawList& list) {
  const glm::vec4 color = Tinted(WithAlpha(image.color, image.crossFadeAlpha()), entry.group);
  if (color.a <= 0.0f || !image.texture) return;
  DrawQuad quad{entry.frame.ScreenRect(), color};
  quad.texture = image.texture->serial();
  list.AddQuad(quad);
}

void DrawTextWidget(const Text& text, const WidgetEntry& entry, DrawList& list) {
  const glm::vec4 color = Tinted(WithAlpha(text.color, text.crossFadeAlpha()), entry.group);
  if (color.a <= 0.0f || text.text.empty()) return;
  const float pixels = static_cast<float>(text.fontSize) * std::abs(entry.frame.scale.y);
  list.AddText({entry.frame.ScreenRect(), text.text, pixels, color, text.alignment, text.bold});
}

void DrawSlider(const Slider& slider, const WidgetEntry& entry, DrawList& list) {
  const Rect rect = entry.frame.ScreenRect();
  const glm::vec4 background = Tinted(slider.backgroundColor, entry.group);
  if (background.a > 0.0f) list.AddQuad({rect, background});
  Rect fill = rect;
  fill.width = rect.width * slider.normalizedValue();
  const glm::vec4 fillColor = Tinted(slider.fillColor, entry.group);
  if (fillColor.a > 0.0f && fill.width > 0.0f) list.AddQuad({fill, fillColor});
}

// The first matching type wins, so a type derived from one of these needs its test ahead of its
// base.
void DrawWidget(const WidgetEntry& entry, DrawList& list) {
  if (const auto* image = As<Image>(entry.widget)) {
    DrawImage(*image, entry, list);
  } else if (const auto* raw = As<RawImage>(entry.widget)) {
    DrawRawImage(*raw, entry, list);
  } else if (const auto* text = As<Text>(entry.widget)) {
    DrawTextWidget(*text, entry, list);
  } else if (const auto* slider = As<Slider>(entry.widget)) {
    DrawSlider(*slider, entry, list);
  }
}

// The object of the topmost raycast target under the point. Invisible
// targets still block: a transparent image is a common touch catcher.
GameObject* RaycastTarget(const glm::vec2& position) {
  const std::vector<WidgetEntry> widgets = CollectWidgets();
  // Backwards through the drawing order, so the first match is the one drawn last.
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    const auto* graphic = As<Graphic>(it->widget);
    // A widget skipped here lets the point through to whatever lies beneath it.
    if (!graphic || !graphic->raycastTarget || !it->group.blocksRaycasts) continue;
    if (it->frame.ScreenRect().Contains(position)) return graphic->gameObject;
  }
  return nullptr;
}

// Inactive or disabled handlers do not count, so HandlerObject climbs past an object whose only
// handler is switched off.
template <class Handler>
std::vector<Component*> HandlersOn(const GameObject& object) {
  std::vector<Component*> handlers;
  for (const auto& component : object.components()) {
    if (component->isActiveAndEnabled() && IsA<Handler>(*component)) {
      handlers.push_back(component.get());
    }
  }
  return handlers;
}

// The nearest object from `hit` upwards that handles the event.
template <class Handler>
GameObject* HandlerObject(GameObject* hit) {
  for (GameObject* at = hit; at; at = ParentOf(*at)) {
    if (!HandlersOn<Handler>(*at).empty()) return at;
  }
  return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* object, Call call) {
  if (!object) return;
  // The list is complete before the first call, because a handler may add or remove components and
  // upset a walk over the live ones.
  std::vector<Ref<Component>> handlers;
  for (Component* component : HandlersOn<Handler>(*object)) handlers.emplace_back(component);
  // A handler may end the scene under the others' feet; the handles notice.
  for (const Ref<Component>& handler : handlers) {
    if (Component* component = handler.get()) {
      World::Guard(component, "pointer handler", [&] { call(*As<Handler>(component)); });
    }
  }
}

std::map<int, UiState::Press>& Presses() {
  return UiState::Get().presses;
}

void PointerDown(const PointerEventData& data) {
  // A new Down ends any press still stored for this pointer, even when an overlay takes it or it
  // hits nothing. A later Up then cannot reach the old targets.
  Presses().erase(data.pointerId);
  if (OverlaysTakePress(data.position)) return;
  GameObject* hit = RaycastTarget(data.position);
  if (!hit) return;
  // Each target is found on its own and may be null or a different object: a child can take the Up
  // while its parent takes the click. Stored before the Down is sent, so the choice reflects the
  // hierarchy as it was when pressed.
  Presses()[data.pointerId] = {HandlerObject<PointerUpHandler>(hit),
                               HandlerObject<PointerClickHandler>(hit)};
  Send<PointerDownHandler>(HandlerObject<PointerDownHandler>(hit),
                           [&data](PointerDownHandler& handler) { handler.OnPointerDown(data); });
}

// The Up goes where the Down went, so a held control lets go even when the
// finger slid off it; the click needs the release over the same handler.
void PointerUp(const PointerEventData& data) {
  auto found = Presses().find(data.pointerId);
  if (found == Presses().end()) return;
  // Copied before the erase, which would leave a reference dangling. The entry is gone before
  // handlers run, so they see the press as finished.
  const UiState::Press press = found->second;
  Presses().erase(found);
  Send<PointerUpHandler>(press.upTarget.get(),
                         [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
  // Read only after the Up was delivered: if that handler destroyed the target, the handle gives
  // null and no click follows.
  GameObject* clickTarget = press.clickTarget.get();
  if (!clickTarget) return;
  // Compares handler objects, not the widgets hit, so pressing a button's label and releasing on
  // its background still clicks. A release over nothing gives null, which never equals the target.
  if (HandlerObject<PointerClickHandler>(RaycastTarget(data.position)) != clickTarget) return;
  Send<PointerClickHandler>(
      clickTarget, [&data](PointerClickHandler& handler) { handler.OnPointerClick(data); });
}

}  // namespace

// Sets the screen size and appends quads and texts; what the list already holds is not cleared
// here.
void BuildCanvasDrawList(DrawList& list) {
  list.screenWidth = Screen::width();
  list.screenHeight = Screen::height();
  for (const WidgetEntry& entry : CollectWidgets()) DrawWidget(entry, list);
}

void DispatchPointer(const PointerEvent& event) {
  const PointerEventData data{event.position, event.pointerId};
  switch (event.phase) {
    case PointerEvent::Phase::Down:
      PointerDown(data);
      break;
    case PointerEvent::Phase::Up:
      PointerUp(data);
      break;
    // Moves reach no handler from here. SteeringWheel reads them itself from InputState.
    case PointerEvent::Phase::Move:
      break;
  }
}

// Looks for the nearest object with any of the three handlers in one climb; three separate
// searches could each stop at a different height. With no handler at all, the object hit is
// returned as it is.
GameObject* RaycastWidget(const glm::vec2& position) {
  GameObject* hit = RaycastTarget(position);
  for (GameObject* at = hit; at; at = ParentOf(*at)) {
    if (!HandlersOn<PointerDownHandler>(*at).empty() ||
        !HandlersOn<PointerUpHandler>(*at).empty() ||
        !HandlersOn<PointerClickHandler>(*at).empty()) {
      return at;
    }
  }
  return hit;
}

}  // namespace curbside::detail
