/*
 * Turns a component's member into JSON and decides whether it stands in a given relation to an
 * expected value. ReadScriptValue tries the component's field table first and then a few extra
 * members; the ScriptValue it returns goes to CompareScriptValues, which leaves the choice of
 * comparison to Decide. Inside, an empty optional means that there is no such member or that the
 * operator does not suit the values. CompareScriptValues turns the second case into a ScriptError,
 * so a comparison that makes no sense is not mistaken for one that is false.
 */
#include "engine/script/script_values.h"

#include <algorithm>
#include <cmath>

#include "engine/json/json_document.h"
#include "engine/script/script_commands.h"
#include "platform/engine/reflection.h"

namespace curbside::detail {

namespace {

using nlohmann::json;

// A rotation two readings of Euler angles may differ by after rounding.
constexpr double kRotationDegrees = 1e-3;

json Vector(const glm::vec3& v) {
  return json::array({v.x, v.y, v.z});
}

// Both rotation members carry the quaternion beside the Euler triple: the triple is shown in
// messages, the quaternion is what Decide compares.
std::optional<ScriptValue> ReadTransform(const Transform& transform, const std::string& member) {
  if (member == "position") return ScriptValue{Vector(transform.position()), {}};
  if (member == "localPosition") return ScriptValue{Vector(transform.localPosition()), {}};
  if (member == "rotation") {
    return ScriptValue{Vector(transform.eulerAngles()), transform.rotation()};
  }
  if (member == "localRotation") {
    return ScriptValue{Vector(transform.localEulerAngles()), transform.localRotation()};
  }
  return std::nullopt;
}

// Goes through the field's JSON form, so it works for any component type with a `color`. The
// checks come before rgba[3] is used, and anything but four entries ending in a number counts as
// no alpha.
std::optional<ScriptValue> ReadAlpha(const Component& component) {
  const FieldInfo* color = component.type().FindField("color");
  if (!color) return std::nullopt;
  const json rgba = color->write(component);
  if (!rgba.is_array() || rgba.size() != 4 || !rgba[3].is_number()) return std::nullopt;
  return ScriptValue{rgba[3], {}};
}

bool IsNumbers(const json& value, std::size_t count) {
  return value.is_array() && value.size() == count &&
         std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
}

bool Near(double a, double b, std::optional<double> tolerance) {
  // The default slack grows with the expected value b: 0.02 for 2000, but never less than 1e-5, so
  // values near zero can still match.
  return std::fabs(a - b) <= tolerance.value_or(1e-5 * std::max(1.0, std::fabs(b)));
}

// `equal` is decided by the caller and overrides the raw order. With doubles, 0.999999 against 1
// counts as equal, so < is false and <= is true, although a < b holds.
template <typename T>
std::optional<bool> Order(const std::string& op, T a, T b, bool equal) {
  if (op == "==") return equal;
  if (op == "!=") return !equal;
  if (op == "<") return a < b && !equal;
  if (op == "<=") return a < b || equal;
  if (op == ">") return a > b && !equal;
  if (op == ">=") return a > b || equal;
  return std::nullopt;
}

std::optional<bool> Equality(const std::string& op, bool equal) {
  if (op == "==") return equal;
  if (op == "!=") return !equal;
  return std::nullopt;
}

// The angle of the turn from one rotation to the other, taken from the
// turn's axis part: an arc cosine near 1 would lose most of its digits.
double AngleDegrees(const glm::quat& found, const json& degrees) {
  // glm takes Euler angles in radians. The work is done in doubles to keep rounding well below the
  // allowed angle.
  const glm::dquat expected(glm::radians(
      glm::dvec3(degrees[0].get<double>(), degrees[1].get<double>(), degrees[2].get<double>())));
  // For unit quaternions the conjugate is the inverse, so this is the turn that leads from the
  // found rotation to the expected one.
  const glm::dquat turn = glm::conjugate(glm::dquat(found)) * expected;
  const double axis = glm::length(glm::dvec3(turn.x, turn.y, turn.z));
  // A quaternion and its negative are the same rotation. Without fabs, a turn with w = -1 would
  // measure 360 degrees instead of 0.
  return glm::degrees(2.0 * std::atan2(axis, std::fabs(turn.w)));
}

std::optional<bool> Decide(const ScriptValue& found, const std::string& op, const json& expected,
                           std::optional<double> tolerance) {
  const json& value = found.value;
  // Must come before the array case: [0,360,0] and [0,0,0] are one rotation but differ as numbers.
  if (found.rotation && IsNumbers(expected, 3)) {
    const double degrees = AngleDegrees(*found.rotation, expected);
    return Equality(op, degrees <= tolerance.value_or(kRotationDegrees));
  }
  // Integers skip the default slack, under which 1000000 and 1000001 would be equal. A given
  // tolerance sends them on to the case below.
  if (value.is_number_integer() && expected.is_number_integer() && !tolerance) {
    const auto a = value.get<long long>();
    const auto b = expected.get<long long>();
    return Order(op, a, b, a == b);
  }
  if (value.is_number() && expected.is_number()) {
    const double a = value.get<double>();
    const double b = expected.get<double>();
    return Order(op, a, b, Near(a, b, tolerance));
  }
  // Arrays of different lengths do not match here; without a tolerance they end as unequal JSON.
  if (IsNumbers(value, value.size()) && IsNumbers(expected, value.size())) {
    bool equal = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      equal = equal && Near(value[i].get<double>(), expected[i].get<double>(), tolerance);
    }
    return Equality(op, equal);
  }
  // A tolerance means nothing for strings, booleans or objects, so it is an error and not ignored.
  if (tolerance) return std::nullopt;
  return Equality(op, value == expected);
}

}  // namespace

std::optional<ScriptValue> ReadScriptValue(const Component& component, const std::string& member) {
  // The table comes first, so a component's own field named `enabled` or `alpha` hides the extra
  // one.
  if (const FieldInfo* field = component.type().FindField(member)) {
    return ScriptValue{field->write(component), {}};
  }
  if (member == "enabled") return ScriptValue{component.enabled(), {}};
  if (const auto* transform = dynamic_cast<const Transform*>(&component)) {
    return ReadTransform(*transform, member);
  }
  if (member == "alpha") return ReadAlpha(component);
  return std::nullopt;
}

bool CompareScriptValues(const ScriptValue& found, const std::string& op, const json& expected,
                         std::optional<double> tolerance) {
  // The condition tests whether there is an answer, not whether it is true; a false answer is
  // returned as well.
  if (const std::optional<bool> holds = Decide(found, op, expected, tolerance)) return *holds;
  throw ScriptError("cannot compare " + Excerpt(found.value) + " " + QuoteForMessage(op) + " " +
                    Excerpt(expected) + (tolerance ? " within a tolerance" : ""));
}

}  // namespace curbside::detail
