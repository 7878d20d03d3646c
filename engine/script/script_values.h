// What a scenario script reads of a component and how it compares it with
// what it expects. Besides the fields of a component's table, a script may
// read what no table lists but a tester needs to see: `enabled` of any
// component; `position`, `rotation`, `localPosition` and `localRotation` of
// a Transform (metres; Euler degrees); and `alpha` of any component whose
// `color` holds four numbers.
#pragma once

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/object.h"

namespace curbside::detail {

struct ScriptValue {
  nlohmann::json value;
  // A rotation reads as Euler degrees but compares as itself: many triples
  // name one rotation, and the triple read back drifts near a pole.
  std::optional<glm::quat> rotation;
};

// Empty when the component has no such field or value.
std::optional<ScriptValue> ReadScriptValue(const Component& component, const std::string& member);

// Numbers compare within `tolerance` when one is given, else within a
// millionth of their size (whole numbers exactly); arrays of numbers element
// by element and rotations by the angle between them, both for == and !=
// only; anything else as JSON, for == and !=. Throws ScriptError when the
// operator does not apply to the values.
bool CompareScriptValues(const ScriptValue& found, const std::string& op,
                         const nlohmann::json& expected, std::optional<double> tolerance = {});

}  // namespace curbside::detail
