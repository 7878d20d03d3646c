// The one table per component class of the fields that scene data may set
// and the operations that buttons, Invoke and scenario scripts may call by
// name. A component declares itself in its header:
//
//   class Splash : public Component {
//     CURBSIDE_COMPONENT(Splash)
//     ...
//   };
//
// and lists its table once, in its source file:
//
//   CURBSIDE_REGISTER_COMPONENT(FpsDisplay,
//       Field("interval", &FpsDisplay::interval),
//       Operation("Reset", &FpsDisplay::Reset))
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/object.h"

namespace curbside {

class Prefab;
using PrefabRef = std::shared_ptr<const Prefab>;

// An argument handed to an operation by a button, a script or Invoke.
using Argument = std::variant<std::monostate, int, float, std::string>;
enum class ArgumentKind { None, Int, Float, String };

// A value that does not fit its field; the scene loader adds file and path.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a field reader may ask of the document it is read from.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // Resolves an object path once every object of the document exists.
  virtual void DeferReference(const std::string& path, std::function<void(GameObject*)> assign) = 0;
  virtual PrefabRef LoadPrefab(const std::string& name) = 0;
};

// Stores a value decoded once into a component of the field's class.
using FieldSetter = std::function<void(Component&)>;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldReadContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
  // Decodes a value once for many copies. References the value defers point
  // into the decoded copy, so a value with references is read for each copy.
  std::function<FieldSetter(const nlohmann::json&, FieldReadContext&)> decode;
};

struct OperationInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  std::function<void(Component&, const Argument&)> call;
};

class ComponentType {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(const std::string& fieldName) const;
  const OperationInfo* FindOperation(const std::string& operationName) const;

  static const ComponentType* Find(const std::string& typeName);
  static const ComponentType& Register(ComponentType type);
};

// Converts an argument to the kind an operation takes; throws FieldError.
Argument ConvertArgument(const Argument& given, ArgumentKind wanted);
std::string DescribeArgument(const Argument& argument);

// Value codecs between JSON and field types. Specialise for new field types.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const nlohmann::json& value, FieldReadContext&);
  static nlohmann::json Write(bool value) { return value; }
};
template <>
struct FieldCodec<int> {
  static void Read(int& out, const nlohmann::json& value, FieldReadContext&);
  static nlohmann::json Write(int value) { return value; }
};
template <>
struct FieldCodec<float> {
  static void Read(float& out, const nlohmann::json& value, FieldReadContext&);
  static nlohmann::json Write(float value) { return value; }
};
template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const nlohmann::json& value, FieldReadContext&);
  static nlohmann::json Write(const std::string& value) { return value; }
};

namespace detail {
void ReadFloats(float* out, int count, const nlohmann::json& value);
nlohmann::json WriteFloats(const float* values, int count);
std::string ReferencePath(const nlohmann::json& value);  // throws FieldError
nlohmann::json WriteReference(const GameObject* target);
[[noreturn]] void ThrowMissingComponent(const GameObject* target, const std::string& typeName);
}  // namespace detail

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using Vec = glm::vec<N, float, glm::defaultp>;
  static void Read(Vec& out, const nlohmann::json& value, FieldReadContext&) {
    detail::ReadFloats(&out[0], N, value);
  }
  static nlohmann::json Write(const Vec& value) { return detail::WriteFloats(&value[0], N); }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(Ref<GameObject>& out, const nlohmann::json& value, FieldReadContext& context);
  static nlohmann::json Write(const Ref<GameObject>& value) {
    return detail::WriteReference(value.get());
  }
};

// A reference to a component is written as the path of its object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(Ref<T>& out, const nlohmann::json& value, FieldReadContext& context) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    context.DeferReference(detail::ReferencePath(value), [&out](GameObject* target) {
      T* component = target->GetComponent<T>();
      if (!component) detail::ThrowMissingComponent(target, T::StaticType().name);
      out = component;
    });
  }
  static nlohmann::json Write(const Ref<T>& value) {
    return detail::WriteReference(value ? value->gameObject : nullptr);
  }
};

template <>
struct FieldCodec<PrefabRef> {
  static void Read(PrefabRef& out, const nlohmann::json& value, FieldReadContext& context);
  static nlohmann::json Write(const PrefabRef& value);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const nlohmann::json& value, FieldReadContext& context) {
    if (!value.is_array()) throw FieldError("expected an array");
    out.clear();
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      try {
        FieldCodec<T>::Read(out[i], value[i], context);
      } catch (const FieldError& error) {
        throw FieldError("[" + std::to_string(i) + "]: " + error.what());
      }
    }
  }
  static nlohmann::json Write(const std::vector<T>& values) {
    nlohmann::json array = nlohmann::json::array();
    for (const T& value : values) array.push_back(FieldCodec<T>::Write(value));
    return array;
  }
};

// One entry of a component's table: a field or an operation.
using ReflectEntry = std::variant<FieldInfo, OperationInfo>;

// Owner is the registered class; give it explicitly when the member is
// declared in a base that is not itself a component (a mixin).
template <class Owner = void, class Base, class T>
ReflectEntry Field(std::string name, T Base::*member) {
  using Target = std::conditional_t<std::is_void_v<Owner>, Base, Owner>;
  FieldInfo info;
  info.name = std::move(name);
  info.read = [member](Component& component, const nlohmann::json& value,
                       FieldReadContext& context) {
    FieldCodec<T>::Read(static_cast<Target&>(component).*member, value, context);
  };
  info.write = [member](const Component& component) {
    return FieldCodec<T>::Write(static_cast<const Target&>(component).*member);
  };
  info.decode = [member](const nlohmann::json& value, FieldReadContext& context) -> FieldSetter {
    auto decoded = std::make_shared<T>();
    FieldCodec<T>::Read(*decoded, value, context);
    return [member, decoded](Component& component) {
      static_cast<Target&>(component).*member = *decoded;
    };
  };
  return info;
}

namespace detail {
template <class A>
constexpr ArgumentKind KindOf() {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, int>) return ArgumentKind::Int;
  if constexpr (std::is_same_v<Plain, float>) return ArgumentKind::Float;
  if constexpr (std::is_same_v<Plain, std::string>) return ArgumentKind::String;
}
template <class A>
std::remove_cvref_t<A> ArgumentValue(const Argument& argument) {
  return std::get<std::remove_cvref_t<A>>(argument);
}
}  // namespace detail

template <class Owner = void, class Base, class R>
ReflectEntry Operation(std::string name, R (Base::*method)()) {
  using Target = std::conditional_t<std::is_void_v<Owner>, Base, Owner>;
  return OperationInfo{std::move(name), ArgumentKind::None,
                       [method](Component& component, const Argument&) {
                         (static_cast<Target&>(component).*method)();
                       }};
}

template <class Owner = void, class Base, class R, class A>
ReflectEntry Operation(std::string name, R (Base::*method)(A)) {
  using Target = std::conditional_t<std::is_void_v<Owner>, Base, Owner>;
  constexpr ArgumentKind kind = detail::KindOf<A>();
  return OperationInfo{std::move(name), kind, [method](Component& component, const Argument& arg) {
                         (static_cast<Target&>(component).*
                          method)(detail::ArgumentValue<A>(ConvertArgument(arg, kind)));
                       }};
}

template <class T>
const ComponentType& RegisterComponentType(const char* name, std::vector<ReflectEntry> entries) {
  ComponentType type;
  type.name = name;
  type.create = [] { return std::unique_ptr<Component>(new T()); };
  for (auto& entry : entries) {
    if (auto* field = std::get_if<FieldInfo>(&entry)) {
      type.fields.push_back(std::move(*field));
    } else {
      type.operations.push_back(std::get<OperationInfo>(std::move(entry)));
    }
  }
  return ComponentType::Register(std::move(type));
}

}  // namespace curbside

// Declares the reflection hooks inside a component class.
#define CURBSIDE_COMPONENT(Class)                          \
 public:                                                   \
  static const ::curbside::ComponentType& StaticType();    \
  const ::curbside::ComponentType& type() const override { \
    return StaticType();                                   \
  }

// Defines the component's table; use once, in its source file.
#define CURBSIDE_REGISTER_COMPONENT(Class, ...)                          \
  const ::curbside::ComponentType& Class::StaticType() {                 \
    static const ::curbside::ComponentType& registered =                 \
        ::curbside::RegisterComponentType<Class>(#Class, {__VA_ARGS__}); \
    return registered;                                                   \
  }                                                                      \
  [[maybe_unused]] static const bool curbside_registered_##Class = (Class::StaticType(), true);
