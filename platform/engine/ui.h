// User-interface widgets: a canvas scaled to the screen, rectangles laid
// out by anchors, images, texts, buttons, sliders, canvas groups, and the
// immediate-mode label drawn from OnGUI.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/reflection.h"

namespace curbside {

// A rectangle in screen pixels, origin at the top left, y downwards.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool Contains(const glm::vec2& point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A share from 0 to 1. Writes outside the range are clamped, so code that
// adds to a fill can test for exactly 1.
class UnitInterval {
 public:
  UnitInterval(float value = 0.0f) : value_(Clamp(value)) {}
  operator float() const { return value_; }
  UnitInterval& operator=(float value) {
    value_ = Clamp(value);
    return *this;
  }
  UnitInterval& operator+=(float delta) { return *this = value_ + delta; }
  UnitInterval& operator-=(float delta) { return *this = value_ - delta; }

 private:
  static float Clamp(float value) { return value >= 1.0f ? 1.0f : (value > 0.0f ? value : 0.0f); }
  float value_;
};

// The root of a widget tree. Widgets are laid out in reference pixels and
// scaled to the screen, matching width and height halfway.
class Canvas : public Component {
  CURBSIDE_COMPONENT(Canvas)
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  int sortingOrder = 0;  // higher canvases draw on top and take pointers first
  float scaleFactor() const;
};

// Placement of a widget inside its parent's rectangle. Anchors are fractions
// of the parent (0,0 bottom left, 1,1 top right); anchoredPosition is the
// pivot's offset from the anchor point, in reference pixels, y upwards.
class RectTransform : public Component {
  CURBSIDE_COMPONENT(RectTransform)
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec3 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};

  // The laid-out rectangle on the screen, in pixels (origin top left).
  Rect screenRect() const;
};

// Shared by everything drawn on a canvas.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // Fades the drawn alpha to `alpha` over `duration` seconds, on top of the
  // colour's own alpha; scaled time unless ignoreTimeScale. On an object that
  // is switched off the fade completes at once.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The alpha the cross-fade currently applies (1 until a fade is started).
  float crossFadeAlpha() const;
  // Sets the cross-fade alpha at once.
  void SetCrossFadeAlpha(float alpha);
  void Update() override;
  // A fade stops where it is when its object is switched off.
  void OnDisable() override;

 private:
  float fadeFrom_ = 1.0f;
  float fadeTo_ = 1.0f;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  bool fadeIgnoresTimeScale_ = false;
};

class Image : public Graphic {
  CURBSIDE_COMPONENT(Image)
  enum class Shape { Rectangle, Circle };
  Shape shape = Shape::Rectangle;
  bool filled = false;             // draws only `fillAmount` of a radial sweep
  UnitInterval fillAmount = 1.0f;  // clockwise from the top
};

class RenderTexture;

// Shows the picture a camera draws into `texture`, stretched over its
// rectangle and tinted by its colour; nothing while it has no texture.
class RawImage : public Graphic {
  CURBSIDE_COMPONENT(RawImage)
  Ref<RenderTexture> texture;
};

class Text : public Graphic {
  CURBSIDE_COMPONENT(Text)
  std::string text;
  int fontSize = 24;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
};

// Widget or component that receives pointer events on its object.
struct PointerEventData {
  glm::vec2 position{0.0f};  // pixels, origin top left
  int pointerId = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// A call bound in scene data: an operation of a component, with an optional
// integer or string argument.
struct ClickBinding {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  Argument argument;
};

// A button's widgets (its own and those below it) are drawn tinted by the
// colour of its state: a button that cannot be used looks dimmed, one held
// down darker.
enum class ButtonState { Normal, Pressed, Disabled };

class Button : public Component, public PointerClickHandler {
  CURBSIDE_COMPONENT(Button)
  bool interactable = true;
  std::vector<ClickBinding> onClick;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  // True when the button and every canvas group above it let it be used.
  bool IsInteractable() const;
  // Disabled while it cannot be used, pressed while a pointer that went
  // down on it is held.
  ButtonState state() const;
  glm::vec4 stateColor() const;
  void OnPointerClick(const PointerEventData& event) override;
  // Runs the click bindings, as a click does.
  void Press();
};

// Presses the Button on its object when `key` goes down (a name as
// Input::GetKey takes it), as a click on it would.
class KeyShortcut : public Component {
  CURBSIDE_COMPONENT(KeyShortcut)
  std::string key;
  void Update() override;
};

class Slider : public Component {
  CURBSIDE_COMPONENT(Slider)
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  glm::vec4 backgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
  glm::vec4 fillColor{1.0f};
  float normalizedValue() const;
};

// Alpha and input switches for a whole widget subtree.
class CanvasGroup : public Component {
  CURBSIDE_COMPONENT(CanvasGroup)
  UnitInterval alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

struct GUIStyle {
  int fontSize = 12;
  glm::vec4 textColor{1.0f};
  TextAnchor alignment = TextAnchor::UpperLeft;
};

// Immediate-mode widgets; valid only inside OnGUI. Coordinates are screen
// pixels with the origin at the top left.
class GUI {
 public:
  static void Label(const Rect& position, const std::string& text, const GUIStyle& style);
};

template <>
struct FieldCodec<UnitInterval> {
  static void Read(UnitInterval& out, const nlohmann::json& value, FieldReadContext& context) {
    float number = 0.0f;
    FieldCodec<float>::Read(number, value, context);
    out = number;
  }
  static void Write(UnitInterval value, nlohmann::json& out) {
    FieldCodec<float>::Write(value, out);
  }
};
template <>
struct FieldCodec<ClickBinding> {
  static void Read(ClickBinding& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(const ClickBinding& value, nlohmann::json& out);
};
template <>
struct FieldCodec<TextAnchor> {
  static void Read(TextAnchor& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(TextAnchor value, nlohmann::json& out);
};
template <>
struct FieldCodec<Image::Shape> {
  static void Read(Image::Shape& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(Image::Shape value, nlohmann::json& out);
};

}  // namespace curbside
