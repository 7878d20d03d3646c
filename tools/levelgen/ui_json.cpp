/*
 * Builds the canvas pieces as JSON objects, the larger ones out of the smaller. Widget and
 * FullScreen make the objects with a rectangle, while Image, Text, Button and their kin make the
 * components that go inside. Settings at their default are mostly left out of the output.
 */
#include "tools/levelgen/ui_json.h"

namespace levelgen {

// Both anchors are the same point, so the widget keeps its size whatever its parent's: anchor
// {0.5, 1} with position {0, -64} lies 64 below the middle of the parent's top edge. "active" is
// written only when false, and "children" only when there are some.
Json Widget(const std::string& name, const Place& place, Json components, Json children,
            bool active) {
  Json object = {{"name", name}};
  if (!active) object["active"] = false;
  object["rect"] = {{"anchorMin", Array(place.anchor)},
                    {"anchorMax", Array(place.anchor)},
                    {"anchoredPosition", Json::array({place.position.x, place.position.y, 0})},
                    {"sizeDelta", Array(place.size)}};
  object["components"] = std::move(components);
  if (!children.empty()) object["children"] = std::move(children);
  return object;
}

// Anchors at opposite corners with a zero size delta stretch the object over its whole parent.
Json FullScreen(const std::string& name, Json components, Json children, bool active) {
  Json object = {{"name", name}};
  if (!active) object["active"] = false;
  object["rect"] = {{"anchorMin", Json::array({0, 0})},
                    {"anchorMax", Json::array({1, 1})},
                    {"sizeDelta", Json::array({0, 0})}};
  object["components"] = std::move(components);
  if (!children.empty()) object["children"] = std::move(children);
  return object;
}

Json Image(glm::dvec4 color, bool raycastTarget) {
  Json image = {{"type", "Image"}, {"color", Array(color)}};
  // Written only to switch it off; an image without the key counts as a target.
  if (!raycastTarget) image["raycastTarget"] = false;
  return image;
}

Json Circle(glm::dvec4 color, bool raycastTarget) {
  Json image = Image(color, raycastTarget);
  image["shape"] = "Circle";
  return image;
}

Json Text(const std::string& text, int fontSize, glm::dvec4 color, const char* alignment) {
  return {{"type", "Text"}, {"text", text},           {"fontSize", fontSize},
          {"bold", true},   {"alignment", alignment}, {"color", Array(color)}};
}

Json Label(const std::string& text, glm::dvec2 size, int fontSize, glm::dvec4 color) {
  return Widget("Label", {{0.5, 0.5}, {0, 0}, size}, {Text(text, fontSize, color)});
}

// One entry of a button's click list: the object, the component on it and the operation to call.
Json Binding(const std::string& target, const std::string& component,
             const std::string& operation) {
  return {{"target", Ref(target)}, {"component", component}, {"operation", operation}};
}

Json Button(Json onClick) {
  return {{"type", "Button"}, {"onClick", std::move(onClick)}};
}

// Wrapped in an array because Button takes a list of bindings, even for a single call.
Json HoodCall(const std::string& operation) {
  return Json::array({Binding("Level", "HoodScript", operation)});
}

// Image and button share one widget, and the label is as large as the face, so the caption is
// centred on it.
Json PanelButton(const std::string& name, const Place& place, const std::string& caption,
                 glm::dvec4 face, Json onClick, glm::dvec4 ink) {
  return Widget(name, place, {Image(face), Button(std::move(onClick))},
                Json::array({Label(caption, place.size, 32, ink)}));
}

}  // namespace levelgen
