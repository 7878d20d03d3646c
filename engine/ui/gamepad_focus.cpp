#include "engine/ui/gamepad_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/service.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_system.h"

namespace curbside::detail {

namespace {

constexpr float kStickPush = 0.6f;    // past this the stick counts as pushed
constexpr float kStickCentre = 0.3f;  // and back inside this as let go
constexpr float kFrameWidth = 6.0f;
constexpr glm::vec4 kFrameColor{1.0f, 1.0f, 1.0f, 0.95f};

glm::vec2 Centre(const Rect& rect) {
  return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* at = object; at;
       at = at->transform->parent() ? at->transform->parent()->gameObject : nullptr) {
    if (at == ancestor) return true;
  }
  return false;
}

bool Reachable(const Button& button) {
  if (!button.isActiveAndEnabled() || !button.IsInteractable()) return false;
  const auto* rect = button.GetComponent<RectTransform>();
  if (!rect) return false;
  const GameObject* hit = RaycastWidget(Centre(rect->screenRect()));
  return hit != nullptr && IsWithin(hit, button.gameObject);
}

glm::vec2 CentreOf(const Button& button) {
  return Centre(button.GetComponent<RectTransform>()->screenRect());
}

// How far off its line a candidate may lie, per unit along it: within a
// cone ahead first, and only when the cone is empty anywhere ahead.
constexpr float kCone = 2.0f;
constexpr float kHalfPlane = std::numeric_limits<float>::max();

// How far a candidate lies along the direction, weighted by how far off its
// line; nothing behind the way or outside the spread counts.
std::optional<float> Cost(glm::vec2 from, glm::vec2 to, glm::vec2 way, float spread) {
  const glm::vec2 offset = to - from;
  const float along = glm::dot(offset, way);
  const float across = std::abs(offset.x * way.y - offset.y * way.x);
  if (along <= 1.0f || across > along * spread) return std::nullopt;
  return along + across * 2.0f;
}

Button* Nearest(const std::vector<Button*>& buttons, const Button* current, glm::vec2 way,
                float spread) {
  const glm::vec2 from = CentreOf(*current);
  Button* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (Button* button : buttons) {
    if (button == current) continue;
    const std::optional<float> cost = Cost(from, CentreOf(*button), way, spread);
    if (cost && *cost < bestCost) {
      bestCost = *cost;
      best = button;
    }
  }
  return best;
}

float AreaOf(const Button& button) {
  const Rect rect = button.GetComponent<RectTransform>()->screenRect();
  return rect.width * rect.height;
}

// Where the focus starts: the largest button, which on every screen is its
// main action; between two of a size, the first in reading order.
Button* DefaultButton(const std::vector<Button*>& buttons) {
  Button* chosen = nullptr;
  for (Button* button : buttons) {
    if (!chosen) {
      chosen = button;
      continue;
    }
    const float area = AreaOf(*button);
    const float best = AreaOf(*chosen);
    const glm::vec2 at = CentreOf(*button);
    const glm::vec2 from = CentreOf(*chosen);
    const bool earlier = at.y < from.y - 1.0f || (std::abs(at.y - from.y) <= 1.0f && at.x < from.x);
    if (area > best * 1.05f || (area >= best / 1.05f && earlier)) chosen = button;
  }
  return chosen;
}

bool AnyPadPressed(GamepadButton which) {
  for (const auto& [id, pad] : InputState::Get().gamepads) {
    if (pad.pressed(which)) return true;
  }
  return false;
}

}  // namespace

std::vector<Button*> FocusableButtons() {
  std::vector<Button*> buttons;
  for (Component* component : World::Get().ComponentsOfType(Button::StaticType())) {
    auto* button = static_cast<Button*>(component);
    if (World::IsListed(component) && Reachable(*button)) buttons.push_back(button);
  }
  return buttons;
}

GamepadFocus& GamepadFocus::Get() {
  return Service<GamepadFocus>::Get();
}

Button* GamepadFocus::focused() const {
  if (!shown_ || !focused_) return nullptr;
  return focused_->GetComponent<Button>();
}

void GamepadFocus::Advance() {
  InputState& input = InputState::Get();
  if (!input.pointers.empty()) shown_ = false;
  if (input.gamepads.empty()) return;
  if (const std::optional<Direction> direction = PressedDirection()) Move(*direction);
  if (AnyPadPressed(GamepadButton::South)) PressFocused();
}

std::optional<GamepadFocus::Direction> GamepadFocus::PressedDirection() {
  if (AnyPadPressed(GamepadButton::DpadUp)) return Direction::Up;
  if (AnyPadPressed(GamepadButton::DpadDown)) return Direction::Down;
  if (AnyPadPressed(GamepadButton::DpadLeft)) return Direction::Left;
  if (AnyPadPressed(GamepadButton::DpadRight)) return Direction::Right;
  const InputState& input = InputState::Get();
  // A vehicle steering with the stick this frame or the last keeps it.
  if (input.padsDroveFrame >= Time::frameCount() - 1) return std::nullopt;
  glm::vec2 stick{0.0f};
  for (const auto& [id, pad] : input.gamepads) {
    stick += glm::vec2(pad.axis(GamepadAxis::LeftX), pad.axis(GamepadAxis::LeftY));
  }
  const float push = std::max(std::abs(stick.x), std::abs(stick.y));
  if (push < kStickCentre) stickCentred_ = true;
  if (push < kStickPush || !stickCentred_) return std::nullopt;
  stickCentred_ = false;
  if (std::abs(stick.x) > std::abs(stick.y))
    return stick.x < 0 ? Direction::Left : Direction::Right;
  return stick.y < 0 ? Direction::Up : Direction::Down;
}

void GamepadFocus::Move(Direction direction) {
  const std::vector<Button*> buttons = FocusableButtons();
  Button* current = focused_ ? focused_->GetComponent<Button>() : nullptr;
  const bool currentReachable =
      current && std::find(buttons.begin(), buttons.end(), current) != buttons.end();
  // The first move only shows where the focus is.
  if (!shown_ || !currentReachable) {
    Button* first = currentReachable ? current : DefaultButton(buttons);
    focused_ = first ? Ref<GameObject>(first->gameObject) : Ref<GameObject>();
    shown_ = first != nullptr;
    return;
  }
  static const glm::vec2 kWays[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // screen y runs down
  const glm::vec2 way = kWays[static_cast<int>(direction)];
  Button* best = Nearest(buttons, current, way, kCone);
  if (!best) best = Nearest(buttons, current, way, kHalfPlane);
  if (best) focused_ = Ref<GameObject>(best->gameObject);
}

void GamepadFocus::PressFocused() {
  Button* button = focused();
  if (button && Reachable(*button)) button->Press();
}

void GamepadFocus::Draw(DrawList& list) const {
  const Button* button = focused();
  if (!button || !button->isActiveAndEnabled()) return;
  const Rect area = button->GetComponent<RectTransform>()->screenRect();
  const float w = kFrameWidth;
  const Rect edges[] = {{area.x - w, area.y - w, area.width + 2 * w, w},
                        {area.x - w, area.y + area.height, area.width + 2 * w, w},
                        {area.x - w, area.y, w, area.height},
                        {area.x + area.width, area.y, w, area.height}};
  for (const Rect& edge : edges) {
    DrawQuad quad;
    quad.rect = edge;
    quad.color = kFrameColor;
    list.AddQuad(quad);
  }
}

// The frame never takes a press: it only outlines a button.
bool GamepadFocus::HandlePress(const glm::vec2&) {
  return false;
}

}  // namespace curbside::detail
