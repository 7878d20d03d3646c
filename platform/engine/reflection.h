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
//
// A class that components derive from but scenes never place lists its
// table once as well, beside it, and lends it to every component registered
// with it as their base:
//
//   class FadingStage : public Component {
//     CURBSIDE_COMPONENT_BASE(FadingStage)
//     ...
//   };
//   CURBSIDE_REGISTER_BASE(FadingStage, Field("splashImage", &FadingStage::splashImage))
//   CURBSIDE_REGISTER_COMPONENT_WITH_BASE(Fading, FadingStage,
//       Operation("EnableSecondFadePanel", &Fading::EnableSecondFadePanel))
//
// The component's table is its own entries followed by its base's; a base
// may have a base of its own (CURBSIDE_REGISTER_BASE_WITH_BASE). A virtual
// operation of the base calls the component's override, so a component
// never re-lists a base's entry: a field or an operation named twice in one
// table, its own or inherited, is an error at registration.
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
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

// Writes a field's value; `field.write(component)` returns the JSON value.
// The codec writes into a JSON value it is handed, so that game code, which
// registers fields, never needs the whole JSON library.
struct FieldWriter {
  std::function<void(const Component&, nlohmann::json& out)> into;
  nlohmann::json operator()(const Component& component) const;
};

// Stores a value decoded once into a component of the field's class.
using FieldSetter = std::function<void(Component&)>;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldReadContext&)> read;
  FieldWriter write;
  // Decodes a value once for many copies. References the value defers point
  // into the decoded copy, so a value with references is read for each copy.
  std::function<FieldSetter(const nlohmann::json&, FieldReadContext&)> decode;
};

struct OperationInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  std::function<void(Component&, const Argument&)> call;
};

// The frame callbacks a component takes part in only when its class
// overrides them. A new callback (OnCollisionEnter, OnTriggerEnter,
// OnPointerDown, OnPointerUp) adds an entry here and one line to
// detail::OverriddenCallbacks below; the world then keeps its list.
enum class FrameCallback { FixedUpdate, Update, LateUpdate, OnGUI, kCount };

class ComponentType {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Dense, in registration order from 0; indexes the engine's per-type tables.
  int id = -1;
  // Decided at registration by comparing the class's member functions with
  // Component's, so a frame costs nothing for components that do nothing.
  std::bitset<static_cast<std::size_t>(FrameCallback::kCount)> overrides;
  bool Overrides(FrameCallback callback) const {
    return overrides.test(static_cast<std::size_t>(callback));
  }

  const FieldInfo* FindField(const std::string& fieldName) const;
  const OperationInfo* FindOperation(const std::string& operationName) const;

  static const ComponentType* Find(const std::string& typeName);
  static const ComponentType& Register(ComponentType type);
  // Types registered so far; ids run from 0 to count() - 1.
  static int count();
};

// Converts an argument to the kind an operation takes; throws FieldError.
Argument ConvertArgument(const Argument& given, ArgumentKind wanted);
std::string DescribeArgument(const Argument& argument);

// Value codecs between JSON and field types. Specialise for new field types:
//   static void Read(T& out, const nlohmann::json& value, FieldReadContext&);
//   static void Write(const T& value, nlohmann::json& out);
// and define them in an engine source file, where the whole JSON library is
// included (engine/scene/field_codecs.cpp has the common ones).
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const nlohmann::json& value, FieldReadContext&);
  static void Write(bool value, nlohmann::json& out);
};
template <>
struct FieldCodec<int> {
  static void Read(int& out, const nlohmann::json& value, FieldReadContext&);
  static void Write(int value, nlohmann::json& out);
};
template <>
struct FieldCodec<float> {
  static void Read(float& out, const nlohmann::json& value, FieldReadContext&);
  static void Write(float value, nlohmann::json& out);
};
template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const nlohmann::json& value, FieldReadContext&);
  static void Write(const std::string& value, nlohmann::json& out);
};

// The few JSON operations the codec templates need, defined out of line.
namespace detail {
void ReadFloats(float* out, int count, const nlohmann::json& value);
void WriteFloats(const float* values, int count, nlohmann::json& out);
std::string ReferencePath(const nlohmann::json& value);  // throws FieldError
void WriteReference(const GameObject* target, nlohmann::json& out);
[[noreturn]] void ThrowMissingComponent(const GameObject* target, const std::string& typeName);
bool IsNull(const nlohmann::json& value);
// The array's length; throws FieldError("expected an array") for anything else.
std::size_t ArraySize(const nlohmann::json& value);
const nlohmann::json& ArrayElement(const nlohmann::json& array, std::size_t index);
// Makes `out` an array of `size` nulls.
void MakeArray(nlohmann::json& out, std::size_t size);
nlohmann::json& ArrayElement(nlohmann::json& array, std::size_t index);
}  // namespace detail

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using Vec = glm::vec<N, float, glm::defaultp>;
  static void Read(Vec& out, const nlohmann::json& value, FieldReadContext&) {
    detail::ReadFloats(&out[0], N, value);
  }
  static void Write(const Vec& value, nlohmann::json& out) {
    detail::WriteFloats(&value[0], N, out);
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(Ref<GameObject>& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(const Ref<GameObject>& value, nlohmann::json& out) {
    detail::WriteReference(value.get(), out);
  }
};

// A reference to a component is written as the path of its object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(Ref<T>& out, const nlohmann::json& value, FieldReadContext& context) {
    if (detail::IsNull(value)) {
      out = nullptr;
      return;
    }
    context.DeferReference(detail::ReferencePath(value), [&out](GameObject* target) {
      T* component = target->GetComponent<T>();
      if (!component) detail::ThrowMissingComponent(target, T::StaticType().name);
      out = component;
    });
  }
  static void Write(const Ref<T>& value, nlohmann::json& out) {
    detail::WriteReference(value ? value->gameObject : nullptr, out);
  }
};

template <>
struct FieldCodec<PrefabRef> {
  static void Read(PrefabRef& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(const PrefabRef& value, nlohmann::json& out);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const nlohmann::json& value, FieldReadContext& context) {
    const std::size_t size = detail::ArraySize(value);
    out.clear();
    out.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
      try {
        FieldCodec<T>::Read(out[i], detail::ArrayElement(value, i), context);
      } catch (const FieldError& error) {
        throw FieldError("[" + std::to_string(i) + "]: " + error.what());
      }
    }
  }
  static void Write(const std::vector<T>& values, nlohmann::json& out) {
    detail::MakeArray(out, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      FieldCodec<T>::Write(values[i], detail::ArrayElement(out, i));
    }
  }
};

// One entry of a component's table: a field or an operation.
using ReflectEntry = std::variant<FieldInfo, OperationInfo>;

// The numbers a field may take, both ends included; for a vector, each of
// its components. Physics and the vehicle cannot work with a mass of zero or
// a force beyond any motor, so such values are refused where they are read
// (the scene loader names the file and path) rather than fling a body away.
struct Limits {
  float min;
  float max;
};

namespace detail {
// Throw FieldError naming the limits.
void RequireWithin(float value, Limits limits);
template <int N>
void RequireWithin(const glm::vec<N, float, glm::defaultp>& value, Limits limits) {
  for (int i = 0; i < N; ++i) {
    try {
      RequireWithin(value[i], limits);
    } catch (const FieldError& error) {
      throw FieldError("[" + std::to_string(i) + "]: " + error.what());
    }
  }
}

// A field's table entry; `check`, when given, refuses a decoded value
// before it is stored. An unchecked value is read in place, so that the
// references it defers point into the component.
template <class Target, class T>
FieldInfo MakeField(std::string name, T Target::*member, std::function<void(const T&)> check) {
  FieldInfo info;
  info.name = std::move(name);
  info.read = [member, check](Component& component, const nlohmann::json& value,
                              FieldReadContext& context) {
    T& field = static_cast<Target&>(component).*member;
    if (!check) {
      FieldCodec<T>::Read(field, value, context);
      return;
    }
    T decoded = field;
    FieldCodec<T>::Read(decoded, value, context);
    check(decoded);
    field = std::move(decoded);
  };
  info.write.into = [member](const Component& component, nlohmann::json& out) {
    FieldCodec<T>::Write(static_cast<const Target&>(component).*member, out);
  };
  info.decode = [member, check](const nlohmann::json& value,
                                FieldReadContext& context) -> FieldSetter {
    auto decoded = std::make_shared<T>();
    FieldCodec<T>::Read(*decoded, value, context);
    if (check) check(*decoded);
    return [member, decoded](Component& component) {
      static_cast<Target&>(component).*member = *decoded;
    };
  };
  return info;
}
}  // namespace detail

// Owner is the registered class; give it explicitly when the member is
// declared in a base that is not itself a component (a mixin).
template <class Owner = void, class Base, class T>
ReflectEntry Field(std::string name, T Base::*member) {
  using Target = std::conditional_t<std::is_void_v<Owner>, Base, Owner>;
  return detail::MakeField<Target, T>(std::move(name), member, {});
}

// A number or vector field that takes only values within `limits`.
template <class Owner = void, class Base, class T>
ReflectEntry Field(std::string name, T Base::*member, Limits limits) {
  using Target = std::conditional_t<std::is_void_v<Owner>, Base, Owner>;
  return detail::MakeField<Target, T>(
      std::move(name), member, [limits](const T& value) { detail::RequireWithin(value, limits); });
}

namespace detail {
template <class Owner, class Getter, class Setter, class T>
FieldInfo MakeAccessorField(std::string name, Getter get, Setter set,
                            std::function<void(const T&)> check) {
  FieldInfo info;
  info.name = std::move(name);
  info.read = [get, set, check](Component& component, const nlohmann::json& value,
                                FieldReadContext& context) {
    auto& owner = static_cast<Owner&>(component);
    T read = (owner.*get)();
    FieldCodec<T>::Read(read, value, context);
    if (check) check(read);
    (owner.*set)(read);
  };
  info.write.into = [get](const Component& component, nlohmann::json& out) {
    FieldCodec<T>::Write((static_cast<const Owner&>(component).*get)(), out);
  };
  info.decode = [set, check](const nlohmann::json& value,
                             FieldReadContext& context) -> FieldSetter {
    T decoded{};
    FieldCodec<T>::Read(decoded, value, context);
    if (check) check(decoded);
    return [set, decoded](Component& component) { (static_cast<Owner&>(component).*set)(decoded); };
  };
  return info;
}
}  // namespace detail

// A field read and set through the component's accessors, for a setting
// whose changes the engine must hear of. The value is read whole: it holds
// no deferred object references.
template <class Owner, class Getter, class Setter>
ReflectEntry Field(std::string name, Getter get, Setter set) {
  using T = std::remove_cvref_t<std::invoke_result_t<Getter, const Owner&>>;
  return detail::MakeAccessorField<Owner, Getter, Setter, T>(std::move(name), get, set, {});
}

// The same for a number or vector that takes only values within `limits`.
template <class Owner, class Getter, class Setter>
ReflectEntry Field(std::string name, Getter get, Setter set, Limits limits) {
  using T = std::remove_cvref_t<std::invoke_result_t<Getter, const Owner&>>;
  return detail::MakeAccessorField<Owner, Getter, Setter, T>(
      std::move(name), get, set,
      [limits](const T& value) { detail::RequireWithin(value, limits); });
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

namespace detail {
// Naming a callback through a class that does not override it finds
// Component's own member.
template <class Member>
inline constexpr bool kComponentsOwn = std::is_same_v<Member, void (Component::*)()>;

template <class T>
auto OverriddenCallbacks() {
  decltype(ComponentType::overrides) overrides;
  auto mark = [&overrides](FrameCallback callback, bool overridden) {
    overrides.set(static_cast<std::size_t>(callback), overridden);
  };
  mark(FrameCallback::FixedUpdate, !kComponentsOwn<decltype(&T::FixedUpdate)>);
  mark(FrameCallback::Update, !kComponentsOwn<decltype(&T::Update)>);
  mark(FrameCallback::LateUpdate, !kComponentsOwn<decltype(&T::LateUpdate)>);
  mark(FrameCallback::OnGUI, !kComponentsOwn<decltype(&T::OnGUI)>);
  return overrides;
}
}  // namespace detail

// A component's own entries followed by those its base lends it.
template <class Base>
std::vector<ReflectEntry> WithBaseEntries(std::vector<ReflectEntry> own) {
  const std::vector<ReflectEntry>& inherited = Base::BaseEntries();
  own.insert(own.end(), inherited.begin(), inherited.end());
  return own;
}

template <class T>
const ComponentType& RegisterComponentType(const char* name, std::vector<ReflectEntry> entries) {
  ComponentType type;
  type.name = name;
  type.overrides = detail::OverriddenCallbacks<T>();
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

// Defines a component's table as its own entries and its base's.
#define CURBSIDE_REGISTER_COMPONENT_WITH_BASE(Class, Base, ...) \
  CURBSIDE_CHECK_BASE(Class, Base)                              \
  CURBSIDE_REGISTER_COMPONENT(Class, ::curbside::WithBaseEntries<Base>({__VA_ARGS__}))

// Declares, inside a class that components derive from, the table it lends
// them.
#define CURBSIDE_COMPONENT_BASE(Class) \
 public:                               \
  using CurbsideTableBase = Class;     \
  static const std::vector<::curbside::ReflectEntry>& BaseEntries();

// Defines the table a base lends; use once, in its source file. Its entries
// name the base's own members, so they work on every class derived from it.
#define CURBSIDE_REGISTER_BASE(Class, ...)                                   \
  const std::vector<::curbside::ReflectEntry>& Class::BaseEntries() {        \
    static_assert(std::is_base_of_v<::curbside::Component, Class>,           \
                  #Class " lends a table, so it must be a Component");       \
    static const std::vector<::curbside::ReflectEntry> entries{__VA_ARGS__}; \
    return entries;                                                          \
  }

// Defines the table of a base that has a base of its own.
#define CURBSIDE_REGISTER_BASE_WITH_BASE(Class, Base, ...) \
  CURBSIDE_CHECK_BASE(Class, Base)                         \
  CURBSIDE_REGISTER_BASE(Class, ::curbside::WithBaseEntries<Base>({__VA_ARGS__}))

// A class inherits BaseEntries from every base, so a base that forgot its
// own CURBSIDE_COMPONENT_BASE would lend its parent's table; and the base's
// entries reach their members through a cast that holds only for classes
// derived from it.
#define CURBSIDE_CHECK_BASE(Class, Base)                                                \
  static_assert(std::is_base_of_v<Base, Class>, #Class " does not derive from " #Base); \
  static_assert(std::is_same_v<Base::CurbsideTableBase, Base>,                          \
                #Base " declares no table of its own (CURBSIDE_COMPONENT_BASE)");
