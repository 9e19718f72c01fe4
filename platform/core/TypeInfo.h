#pragma once
// Type records of components: the type name used in content, the base type, a factory, the
// serialisable fields and the methods callable by name (delayed calls, animation events,
// content wiring). A component type is recorded the first time TypeOf<T>() is asked for it;
// each library also records all its types at start (RegisterXxxTypes) so content can name them.
//
// To give a component fields and methods, declare in its class
//     static void Describe(TypeBuilder<T>& t);
// and define it in the .cpp with "platform/core/TypeBuilder.h" included:
//     void Ball::Describe(TypeBuilder<Ball>& t) { t.Field("mass", &Ball::mass).Method("Burst", &Ball::Burst); }
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/NumberField.h"

namespace platform {

class LoadContext;
class SaveContext;
using Json = nlohmann::json;

/// Argument of a method called by name (animation events can carry one value).
using MethodArg = std::variant<std::monostate, int, float, std::string>;

struct FieldInfo {
  std::string name;
  std::string typeName;  // for messages and tools: "float", "Vector3", "Ref<Rigidbody>", ...
  /// Reads the JSON value into the field of `owner`; false after reporting an error to ctx.
  std::function<bool(void* owner, const Json& value, LoadContext& ctx, const std::string& path)> read;
  std::function<void(const void* owner, Json& out, SaveContext& ctx)> write;
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&, const MethodArg&)> call;
};

class TypeInfo {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  bool isAbstract() const { return factory_ == nullptr; }
  std::unique_ptr<Component> Create() const { return factory_ ? factory_() : nullptr; }
  /// This type or one of its bases is `other`.
  bool IsA(const TypeInfo& other) const;

  /// Own fields only; FindField also searches the bases.
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* FindField(std::string_view name) const;
  /// All fields, bases first.
  std::vector<const FieldInfo*> AllFields() const;
  const MethodInfo* FindMethod(std::string_view name) const;

  void AddField(FieldInfo f) { fields_.push_back(std::move(f)); }
  void AddMethod(MethodInfo m) { methods_.push_back(std::move(m)); }

 private:
  friend class TypeRegistry;
  std::string name_;
  const TypeInfo* base_ = nullptr;
  Factory factory_ = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

/// All recorded component types. Filled during start-up, read-only afterwards.
class TypeRegistry {
 public:
  static TypeRegistry& Global();
  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

  const TypeInfo& Add(const char* name, const TypeInfo* base, TypeInfo::Factory factory,
                      void (*describe)(TypeInfo&));

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

/// Fills a TypeInfo; its member templates are defined in "platform/core/TypeBuilder.h".
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  /// A serialised field, read from and written to content under `name`.
  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member);
  /// A number field (or a vector or list of numbers) whose values must lie in `range`; a value
  /// outside it is reported with file and path and the field keeps its default.
  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member, NumberRange range);
  /// A method callable by name, without argument or with an int, float or string.
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*fn)());
  template <class C, class A>
  TypeBuilder& Method(const char* name, void (C::*fn)(A));
  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo& info = []() -> const TypeInfo& {
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_void_v<typename T::Super>) base = &TypeOf<typename T::Super>();
    TypeInfo::Factory factory = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      factory = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    void (*describe)(TypeInfo&) = nullptr;
    if constexpr (requires { static_cast<void (*)(TypeBuilder<T>&)>(&T::Describe); }) {
      describe = [](TypeInfo& i) {
        TypeBuilder<T> b(i);
        T::Describe(b);
      };
    }
    return TypeRegistry::Global().Add(T::kTypeName, base, factory, describe);
  }();
  return info;
}

/// Records the types of the core (Transform and friends).
void RegisterCoreTypes();

}  // namespace platform
