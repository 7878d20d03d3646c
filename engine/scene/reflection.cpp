/*
 * Keeps one process-wide table of component types by name, finds their fields and operations, and
 * converts operation arguments and JSON values into typed ones. Types enter the table through
 * Register; the lookups answer null for an unknown name and leave the error to the caller. Values
 * of the wrong kind throw FieldError saying what was expected and what was found. References to
 * objects are checked only for shape here, and their targets are filled in later through the
 * FieldReadContext.
 */
#include "platform/engine/reflection.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/json/json_document.h"
#include "platform/engine/scene.h"

namespace curbside {

namespace {
// A function-local static is built on first use, so types can register during static
// initialisation whatever order the translation units run in.
std::map<std::string, std::unique_ptr<ComponentType>>& Registry() {
  static std::map<std::string, std::unique_ptr<ComponentType>> registry;
  return registry;
}

// The wording completes the "takes ..., given ..." message of ConvertArgument.
std::string KindName(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None:
      return "no argument";
    case ArgumentKind::Int:
      return "an integer";
    case ArgumentKind::Float:
      return "a number";
    case ArgumentKind::String:
      return "a string";
  }
  return "?";
}
}  // namespace

// Entries are held by unique_ptr and are not erased, so the returned pointer stays good while
// other types register.
const ComponentType* ComponentType::Find(const std::string& typeName) {
  auto found = Registry().find(typeName);
  return found == Registry().end() ? nullptr : found->second.get();
}

const ComponentType& ComponentType::Register(ComponentType type) {
  // operator[] adds an empty slot for a new name, so a filled slot means the name is taken. The
  // first registration then stays as it was.
  auto& slot = Registry()[type.name];
  if (slot) throw std::logic_error("component type registered twice: " + type.name);
  // The name has to be used as the key before this move empties `type`.
  slot = std::make_unique<ComponentType>(std::move(type));
  return *slot;
}

// The result points into `fields`, so it lasts only as long as that container is left unchanged.
const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
  for (const FieldInfo& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

const OperationInfo* ComponentType::FindOperation(const std::string& operationName) const {
  for (const OperationInfo& operation : operations) {
    if (operation.name == operationName) return &operation;
  }
  return nullptr;
}

// The one conversion made is from int to float, so 3 passes for a wanted float as 3.0. A float is
// not narrowed: 2.0 is refused where an int is wanted.
Argument ConvertArgument(const Argument& given, ArgumentKind wanted) {
  switch (wanted) {
    case ArgumentKind::None:
      if (!std::holds_alternative<std::monostate>(given)) {
        throw FieldError("takes no argument, given " + DescribeArgument(given));
      }
      return given;
    case ArgumentKind::Int:
      if (std::holds_alternative<int>(given)) return given;
      break;
    case ArgumentKind::Float:
      if (std::holds_alternative<float>(given)) return given;
      // Above 16777216 a float cannot hold every integer, so 16777217 becomes 16777216.
      if (const int* whole = std::get_if<int>(&given)) return static_cast<float>(*whole);
      break;
    case ArgumentKind::String:
      if (std::holds_alternative<std::string>(given)) return given;
      break;
  }
  // Reached by the breaks above, when the given kind neither matches nor converts.
  throw FieldError("takes " + KindName(wanted) + ", given " + DescribeArgument(given));
}

std::string DescribeArgument(const Argument& argument) {
  if (std::holds_alternative<std::monostate>(argument)) return "nothing";
  if (const int* whole = std::get_if<int>(&argument)) return std::to_string(*whole);
  // std::to_string prints six decimals, so 0.5 reads "0.500000" in messages.
  if (const float* number = std::get_if<float>(&argument)) return std::to_string(*number);
  // The three tests above leave only the string alternative, so this get cannot throw.
  return detail::QuoteForMessage(std::get<std::string>(argument));
}

void FieldCodec<bool>::Read(bool& out, const nlohmann::json& value, FieldReadContext&) {
  if (!value.is_boolean())
    throw FieldError("expected true or false, found " + detail::Excerpt(value));
  out = value.get<bool>();
}

void FieldCodec<int>::Read(int& out, const nlohmann::json& value, FieldReadContext&) {
  if (!value.is_number_integer())
    throw FieldError("expected an integer, found " + detail::Excerpt(value));
  // The wider type keeps a value such as -2147483649 intact long enough for the range test to
  // refuse it.
  const auto wide = value.get<std::int64_t>();
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
    throw FieldError("integer out of range: " + detail::Excerpt(value));
  }
  out = static_cast<int>(wide);
}

void FieldCodec<float>::Read(float& out, const nlohmann::json& value, FieldReadContext&) {
  if (!value.is_number()) throw FieldError("expected a number, found " + detail::Excerpt(value));
  // Integers pass the test above too, so 2 is read as 2.0.
  out = value.get<float>();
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
  // The path is extracted before the call, so a malformed reference fails here and not when
  // targets are resolved.
  context.DeferReference(detail::ReferencePath(value),
                         [&out](GameObject* target) { out = target; });
}

void FieldCodec<PrefabRef>::Read(PrefabRef& out, const nlohmann::json& value,
                                 FieldReadContext& context) {
  if (value.is_null()) {
    out = nullptr;
    return;
  }
  if (!value.is_object() || value.size() != 1 || !value.contains("prefab") ||
      !value["prefab"].is_string()) {
    throw FieldError("expected {\"prefab\": \"Name\"}, found " + detail::Excerpt(value));
  }
  out = context.LoadPrefab(value["prefab"].get<std::string>());
}

// Mirrors Read: an empty reference becomes null, anything else an object holding only the
// template's name.
nlohmann::json FieldCodec<PrefabRef>::Write(const PrefabRef& value) {
  if (!value) return nullptr;
  return {{"prefab", value->name()}};
}

namespace detail {

// The length must match exactly: for a count of 3, both [1, 2] and [1, 2, 3, 4] are refused before
// anything is written.
void ReadFloats(float* out, int count, const nlohmann::json& value) {
  const std::string expected = "expected an array of " + std::to_string(count) + " numbers";
  if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
    throw FieldError(expected + ", found " + detail::Excerpt(value));
  }
  for (int i = 0; i < count; ++i) {
    const auto& element = value[static_cast<std::size_t>(i)];
    if (!element.is_number()) throw FieldError(expected + ", found " + detail::Excerpt(value));
    out[i] = element.get<float>();
  }
}

nlohmann::json WriteFloats(const float* values, int count) {
  // Made an array explicitly, since a default json value is null and would stay so for a count of
  // zero.
  nlohmann::json array = nlohmann::json::array();
  for (int i = 0; i < count; ++i) array.push_back(values[i]);
  return array;
}

std::string ReferencePath(const nlohmann::json& value) {
  if (!value.is_object() || value.size() != 1 || !value.contains("ref") ||
      !value["ref"].is_string()) {
    throw FieldError("expected {\"ref\": \"Path/To/Object\"} or null, found " +
                     detail::Excerpt(value));
  }
  return value["ref"].get<std::string>();
}

nlohmann::json WriteReference(const GameObject* target) {
  if (!target) return nullptr;
  return {{"ref", target->path()}};
}

void ThrowMissingComponent(const GameObject* target, const std::string& typeName) {
  throw FieldError("object " + QuoteForMessage(target->path()) + " has no " + typeName);
}

}  // namespace detail

}  // namespace curbside
