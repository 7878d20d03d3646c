// Keys for on-screen buttons: the key runs the button's own bindings, so
// that it does what the button does and no more.
#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(KeyShortcut, Field("key", &KeyShortcut::key))

void KeyShortcut::Update() {
  if (key.empty() || !Input::GetKeyDown(key)) return;
  if (auto* button = GetComponent<Button>()) button->Press();
}

}  // namespace curbside
