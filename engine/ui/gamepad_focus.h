// A game controller in the menus: the D-pad (or the left stick, where no
// vehicle is reading it) moves a focus from button to button, and A presses
// the focused one, as a click would. The focus is drawn as a frame around its
// button from the first D-pad or stick move, and hidden again by the first
// pointer press. B and Start are the Back and Pause keys (InputState).
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/overlay.h"
#include "platform/engine.h"

namespace curbside::detail {

class GamepadFocus final : public OverlayLayer {
 public:
  static GamepadFocus& Get();

  // Once per frame, after the pointers have been dispatched.
  void Advance();
  void Draw(DrawList& list) const override;
  bool HandlePress(const glm::vec2& position) override;

  // The focused button while the focus is shown, or null.
  Button* focused() const;

 private:
  enum class Direction { Up, Down, Left, Right };

  std::optional<Direction> PressedDirection();
  void Move(Direction direction);
  void PressFocused();

  Ref<GameObject> focused_;
  bool shown_ = false;
  bool stickCentred_ = true;  // the stick moves the focus once per push
};

// The buttons a controller can reach now: active, interactable and not
// covered by another widget at their centre.
std::vector<Button*> FocusableButtons();

}  // namespace curbside::detail
