// The registry of component types: every class's table of fields and
// operations, its dense id and the frame callbacks it overrides.
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "platform/engine/reflection.h"

namespace curbside {

namespace {

// Types register during static initialisation and never leave, so the
// registry is process-wide and the engine owner need not reset it.
struct TypeRegistry {
  // Each type sits behind its own pointer, so the references and pointers given out by Register
  // and Find stay valid while the map grows.
  std::map<std::string, std::unique_ptr<ComponentType>> byName;
  int nextId = 0;
};

// Built on first use, so a registration during static initialisation finds it ready whatever order
// the source files are initialised in.
TypeRegistry& Registry() {
  static TypeRegistry registry;
  return registry;
}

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

// A name found twice would leave one of the two entries unreachable, and
// which one would depend on the order of the table.
template <class Entry>
void CheckNamesUnique(const std::string& typeName, const std::vector<Entry>& entries,
                      const char* kind) {
  std::set<std::string> seen;
  for (const Entry& entry : entries) {
    if (!seen.insert(entry.name).second) {
      throw std::logic_error("component type " + typeName + " lists the " + kind + " \"" +
                             entry.name + "\" twice, its own or inherited");
    }
  }
}

}  // namespace

const ComponentType* ComponentType::Find(const std::string& typeName) {
  const auto& byName = Registry().byName;
  auto found = byName.find(typeName);
  return found == byName.end() ? nullptr : found->second.get();
}

const ComponentType& ComponentType::Register(ComponentType type) {
  CheckNamesUnique(type.name, type.fields, "field");
  CheckNamesUnique(type.name, type.operations, "operation");
  TypeRegistry& registry = Registry();
  auto& slot = registry.byName[type.name];
  if (slot) throw std::logic_error("component type registered twice: " + type.name);
  type.id = registry.nextId++;
  slot = std::make_unique<ComponentType>(std::move(type));
  return *slot;
}

int ComponentType::count() {
  return Registry().nextId;
}

// Searches in declared order and returns null for an unknown name. The pointer refers into this
// type's own table and lives as long as that does.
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

// Checks an argument against the kind that is wanted and throws FieldError on a mismatch. The one
// conversion is from integer to float: 3 becomes 3.0 where a number is wanted, but 3.0 is refused
// where an integer is.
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
      if (const int* whole = std::get_if<int>(&given)) return static_cast<float>(*whole);
      break;
    case ArgumentKind::String:
      if (std::holds_alternative<std::string>(given)) return given;
      break;
  }
  throw FieldError("takes " + KindName(wanted) + ", given " + DescribeArgument(given));
}

std::string DescribeArgument(const Argument& argument) {
  if (std::holds_alternative<std::monostate>(argument)) return "nothing";
  if (const int* whole = std::get_if<int>(&argument)) return std::to_string(*whole);
  // Floats print with six decimals, so 0.5 reads as 0.500000 in messages.
  if (const float* number = std::get_if<float>(&argument)) return std::to_string(*number);
  return "\"" + std::get<std::string>(argument) + "\"";
}

}  // namespace curbside
