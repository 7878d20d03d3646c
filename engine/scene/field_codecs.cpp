// Value codecs between scene JSON and field types.
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/decimal_text.h"
#include "engine/json/json_document.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"

namespace curbside {

nlohmann::json FieldWriter::operator()(const Component& component) const {
  nlohmann::json value;
  // The value stays null if the writer puts nothing in it.
  into(component, value);
  return value;
}

void FieldCodec<bool>::Write(bool value, nlohmann::json& out) {
  out = value;
}
void FieldCodec<int>::Write(int value, nlohmann::json& out) {
  out = value;
}
void FieldCodec<float>::Write(float value, nlohmann::json& out) {
  out = value;
}
void FieldCodec<std::string>::Write(const std::string& value, nlohmann::json& out) {
  out = value;
}

void FieldCodec<bool>::Read(bool& out, const nlohmann::json& value, FieldReadContext&) {
  // There is no conversion: 1 and "true" are both refused.
  if (!value.is_boolean())
    throw FieldError("expected true or false, found " + detail::Excerpt(value));
  out = value.get<bool>();
}

void FieldCodec<int>::Read(int& out, const nlohmann::json& value, FieldReadContext&) {
  // The JSON library stores 3.0 as a floating-point number, so it is refused here even though its
  // value is whole.
  if (!value.is_number_integer())
    throw FieldError("expected an integer, found " + detail::Excerpt(value));
  // Reading through 64 bits lets the range check see the real value: 3000000000 fits here, exceeds
  // the largest 32-bit int, 2147483647, and is reported instead of wrapping.
  const auto wide = value.get<std::int64_t>();
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
    throw FieldError("integer out of range: " + detail::Excerpt(value));
  }
  out = static_cast<int>(wide);
}

void FieldCodec<float>::Read(float& out, const nlohmann::json& value, FieldReadContext&) {
  // Integers pass too, so 2 is read as 2.0.
  if (!value.is_number()) throw FieldError("expected a number, found " + detail::Excerpt(value));
  out = value.get<float>();
  // JSON numbers are held as doubles, so 1e39 parses but is beyond a float's largest value, about
  // 3.4e38, and becomes infinity.
  if (!std::isfinite(out)) throw FieldError("number out of range: " + detail::Excerpt(value));
}

void FieldCodec<std::string>::Read(std::string& out, const nlohmann::json& value,
                                   FieldReadContext&) {
  if (!value.is_string()) throw FieldError("expected a string, found " + detail::Excerpt(value));
  out = value.get<std::string>();
}

void FieldCodec<Ref<GameObject>>::Read(Ref<GameObject>& out, const nlohmann::json& value,
                                       FieldReadContext& context) {
  if (value.is_null()) {
    out = nullptr;
    return;
  }
  // The target may not be built yet, so only its path is kept now. The callback holds the address
  // of the field, which must therefore not move or die before the references are resolved.
  context.DeferReference(detail::ReferencePath(value),
                         [&out](GameObject* target) { out = target; });
}

void FieldCodec<PrefabRef>::Read(PrefabRef& out, const nlohmann::json& value,
                                 FieldReadContext& context) {
  if (value.is_null()) {
    out = nullptr;
    return;
  }
  // The order of these tests matters: looking up a key in a const JSON object requires that the
  // key exists. The size test refuses extra keys beside "prefab".
  if (!value.is_object() || value.size() != 1 || !value.contains("prefab") ||
      !value["prefab"].is_string()) {
    throw FieldError("expected {\"prefab\": \"Name\"}, found " + detail::Excerpt(value));
  }
  // Unlike an object reference, a template does not depend on what has been built, so it is loaded
  // at once.
  out = context.LoadPrefab(value["prefab"].get<std::string>());
}

void FieldCodec<PrefabRef>::Write(const PrefabRef& value, nlohmann::json& out) {
  if (!value) {
    out = nullptr;
    return;
  }
  out = {{"prefab", value->name()}};
}

namespace detail {

void RequireWithin(float value, Limits limits) {
  // Both bounds are allowed. NaN fails both comparisons and so reaches the throw.
  if (value >= limits.min && value <= limits.max) return;
  throw FieldError("expected a number from " + ShortestDecimal(limits.min) + " to " +
                   ShortestDecimal(limits.max) + ", found " + ShortestDecimal(value));
}

void ReadFloats(float* out, int count, const nlohmann::json& value) {
  const std::string expected = "expected an array of " + std::to_string(count) + " numbers";
  if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
    throw FieldError(expected + ", found " + detail::Excerpt(value));
  }
  for (int i = 0; i < count; ++i) {
    const auto& element = value[static_cast<std::size_t>(i)];
    // The message quotes the whole array, not just the element at fault. Elements before it have
    // already been written to out.
    if (!element.is_number()) throw FieldError(expected + ", found " + detail::Excerpt(value));
    out[i] = element.get<float>();
  }
}

void WriteFloats(const float* values, int count, nlohmann::json& out) {
  // Starting from an array makes a count of 0 give [] rather than null, and drops whatever out
  // held before.
  out = nlohmann::json::array();
  for (int i = 0; i < count; ++i) out.push_back(values[i]);
}

// Checks the shape and returns the path without looking for the object. Null is refused here, so a
// caller that allows it must test for it first, as the Ref<GameObject> codec does.
std::string ReferencePath(const nlohmann::json& value) {
  if (!value.is_object() || value.size() != 1 || !value.contains("ref") ||
      !value["ref"].is_string()) {
    throw FieldError("expected {\"ref\": \"Path/To/Object\"} or null, found " +
                     detail::Excerpt(value));
  }
  return value["ref"].get<std::string>();
}

void WriteReference(const GameObject* target, nlohmann::json& out) {
  if (!target) {
    out = nullptr;
    return;
  }
  out = {{"ref", target->path()}};
}

bool IsNull(const nlohmann::json& value) {
  return value.is_null();
}

std::size_t ArraySize(const nlohmann::json& value) {
  if (!value.is_array()) throw FieldError("expected an array");
  return value.size();
}

const nlohmann::json& ArrayElement(const nlohmann::json& array, std::size_t index) {
  // The index must be below ArraySize: the library does not grow a const array.
  return array[index];
}

void MakeArray(nlohmann::json& out, std::size_t size) {
  out = nlohmann::json::array();
  // All slots exist before any is filled, so references obtained from ArrayElement are not
  // invalidated by the array growing.
  for (std::size_t i = 0; i < size; ++i) out.push_back(nullptr);
}

nlohmann::json& ArrayElement(nlohmann::json& array, std::size_t index) {
  return array[index];
}

// The target is dereferenced for its path, so it must not be null.
void ThrowMissingComponent(const GameObject* target, const std::string& typeName) {
  throw FieldError("object " + QuoteForMessage(target->path()) + " has no " + typeName);
}

}  // namespace detail

}  // namespace curbside
