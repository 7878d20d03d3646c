// Buttons: click delivery and the bindings that scene data attaches to them.
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/json/json_document.h"
#include "engine/ui/ui_state.h"
#include "platform/engine/application.h"
#include "platform/engine/ui.h"

namespace curbside {
namespace {

// A missing key and a value of the wrong type give the same error. An empty string passes here.
std::string RequiredString(const nlohmann::json& value, const char* key) {
  auto found = value.find(key);
  if (found == value.end() || !found->is_string()) {
    throw FieldError(std::string("\"") + key + "\" must be a string");
  }
  return found->get<std::string>();
}

// An absent or null "argument" gives the empty alternative, which Write leaves out again.
// Booleans, arrays and objects fall through to the final throw.
Argument ReadArgument(const nlohmann::json& value) {
  auto found = value.find("argument");
  if (found == value.end() || found->is_null()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number_integer()) {
    // Read wide first, so that the range check sees the number before it is narrowed: 2147483648
    // is refused here, while 2147483647 goes through as an int.
    const auto number = found->get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      throw FieldError("\"argument\" " + detail::Excerpt(*found) +
                       " does not fit a 32-bit integer");
    }
    return static_cast<int>(number);
  }
  // JSON keeps 3 and 3.0 apart, so 3 has already returned as an int and 3.0 arrives here as a
  // float.
  if (found->is_number_float()) return found->get<float>();
  throw FieldError("\"argument\" must be an integer or a string, got " + detail::Excerpt(*found));
}

// Scene data names the operation by type, so it is checked before the target exists.
const OperationInfo& FindBoundOperation(const std::string& component,
                                        const std::string& operation) {
  const ComponentType* type = ComponentType::Find(component);
  if (!type) throw FieldError("unknown component type " + detail::QuoteForMessage(component));
  const OperationInfo* info = type->FindOperation(operation);
  if (!info) {
    throw FieldError("component " + detail::QuoteForMessage(component) + " has no operation " +
                     detail::QuoteForMessage(operation));
  }
  return *info;
}

// Converts once, while the binding is read, to the type the operation declares; RunBinding then
// passes the stored argument on as it is. The rethrow puts the component and operation names in
// front of the converter's message.
Argument CheckedArgument(const Argument& given, const OperationInfo& operation,
                         const std::string& component) {
  try {
    return ConvertArgument(given, operation.argument);
  } catch (const FieldError& error) {
    throw FieldError(component + "." + operation.name + " " + error.what());
  }
}

// Looks up target, component and operation afresh on each press, because the target may have gone
// since loading. A failed lookup is logged and ends only this binding; Press goes on to the next
// one.
void RunBinding(const ClickBinding& binding, const std::string& buttonPath) {
  const std::string what = binding.component + "." + binding.operation;
  GameObject* target = binding.target.get();
  if (!target) {
    Debug::LogError("Button " + buttonPath + ": the target of " + what + " is gone");
    return;
  }
  Component* component = target->GetComponent(binding.component);
  if (!component) {
    Debug::LogError("Button " + buttonPath + ": " + target->path() + " has no " +
                    binding.component + " for " + what);
    return;
  }
  const OperationInfo* operation = component->type().FindOperation(binding.operation);
  if (!operation) {
    Debug::LogError("Button " + buttonPath + ": " + binding.component + " has no operation " +
                    binding.operation);
    return;
  }
  detail::World::Guard(component, binding.operation.c_str(),
                       [&] { operation->call(*component, binding.argument); });
}

}  // namespace

CURBSIDE_REGISTER_COMPONENT(Button, Field("interactable", &Button::interactable),
                            Field("onClick", &Button::onClick),
                            Field("normalColor", &Button::normalColor),
                            Field("pressedColor", &Button::pressedColor),
                            Field("disabledColor", &Button::disabledColor),
                            Operation("Press", &Button::Press))

bool Button::IsInteractable() const {
  if (!interactable) return false;
  // The walk starts at the button's own object and runs to the root. One enabled group with
  // interactable off is enough to block the button, whatever nearer groups say; a disabled group
  // is passed over.
  for (Transform* at = transform; at; at = at->parent()) {
    const auto* group = at->gameObject->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable) return false;
  }
  return true;
}

// Disabled is tested first, so a button switched off while held stops showing as pressed. Any
// pointer can hold it, and it stays held when the finger slides off, since the press entry remains
// until that pointer's Up or next Down.
ButtonState Button::state() const {
  if (!IsInteractable()) return ButtonState::Disabled;
  const auto& presses = detail::UiState::Get().presses;
  const bool held = std::any_of(presses.begin(), presses.end(), [this](const auto& press) {
    return press.second.clickTarget.get() == gameObject;
  });
  return held ? ButtonState::Pressed : ButtonState::Normal;
}

// The UI system multiplies this colour into the button's own widgets and everything below them, so
// white leaves them unchanged.
glm::vec4 Button::stateColor() const {
  switch (state()) {
    case ButtonState::Pressed:
      return pressedColor;
    case ButtonState::Disabled:
      return disabledColor;
    case ButtonState::Normal:
      break;
  }
  return normalColor;
}

void Button::OnPointerClick(const PointerEventData&) {
  Press();
}

void Button::Press() {
  // Tested here because click dispatch checks only that the component is active and enabled, not
  // interactable, and because key shortcuts call Press directly.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A binding may change this button's bindings or load another scene.
  const std::vector<ClickBinding> bindings = onClick;
  // Taken before the loop, as a binding may destroy this button. From here on only the two local
  // copies are used.
  const std::string path = gameObject->path();
  for (const ClickBinding& binding : bindings) RunBinding(binding, path);
}

void FieldCodec<ClickBinding>::Read(ClickBinding& out, const nlohmann::json& value,
                                    FieldReadContext& context) {
  if (!value.is_object()) throw FieldError("a click binding must be an object");
  auto target = value.find("target");
  if (target == value.end()) throw FieldError("\"target\" is missing");
  const std::string path = detail::ReferencePath(*target);
  out.component = RequiredString(value, "component");
  out.operation = RequiredString(value, "operation");
  const OperationInfo& operation = FindBoundOperation(out.component, out.operation);
  out.argument = CheckedArgument(ReadArgument(value), operation, out.component);
  // Stays null until the deferred reference is resolved, since the target object may not exist yet
  // while fields are being read.
  out.target = nullptr;
  // The callback writes through a reference to this binding, so the binding must keep its address
  // until the references are resolved. Only then can the target be checked for the named
  // component.
  context.DeferReference(path, [&out](GameObject* object) {
    if (!object->GetComponent(out.component)) {
      detail::ThrowMissingComponent(object, out.component);
    }
    out.target = object;
  });
}

void FieldCodec<ClickBinding>::Write(const ClickBinding& value, nlohmann::json& out) {
  nlohmann::json target;
  detail::WriteReference(value.target.get(), target);
  out = {{"target", target}, {"component", value.component}, {"operation", value.operation}};
  std::visit(
      [&out](const auto& argument) {
        // With no argument the key is omitted, and ReadArgument turns its absence back into the
        // empty alternative.
        if constexpr (!std::is_same_v<std::decay_t<decltype(argument)>, std::monostate>) {
          out["argument"] = argument;
        }
      },
      value.argument);
}

}  // namespace curbside
