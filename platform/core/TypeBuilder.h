#pragma once
// Field codecs: how each field type is read from and written to content JSON. Include this in
// the .cpp files that define Describe(). To support a new field type, specialise FieldCodec<T>
// with static Read/Write members (see the ones below), or give a plain record type a
//     static void Describe(RecordBuilder<S>& r);
// and it is read and written field by field.
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberField.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"

namespace platform {

/// State of one load: the file name for messages, collected errors, references to resolve
/// after all objects exist.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  /// Logs "<file>: <json path>: <message>" as an error and keeps it. After
  /// limits::kMaxReportedErrorsPerLoad errors in one load (templates used inside it included)
  /// further errors are only counted, so a hostile file cannot flood the log or memory.
  void Error(const std::string& path, const std::string& message);
  const std::vector<std::string>& errors() const { return errors_; }
  /// Logs like Error, past the cap too: for the refusals of a load's limits, which must be seen.
  void Refuse(const std::string& path, const std::string& message);
  /// Counts errors together with `outer` (a template used inside another load).
  void ShareErrorCountWith(const LoadContext& outer) { count_ = outer.count_; }
  /// Logs how many errors went unreported, once; the outermost load calls it when it is done.
  void ReportSuppressed();

  /// A reference to resolve later. `assign` receives the target object (never nullptr) and
  /// returns false when the object lacks what the field needs.
  struct PendingRef {
    std::string target;  // "@id", "/Root/Child/Leaf" or "#<instance id>"
    std::string path;
    std::string want;    // what the field expects, for messages
    std::function<bool(GameObject&)> assign;
  };
  void AddRef(PendingRef r) { refs_.push_back(std::move(r)); }
  std::vector<PendingRef>& refs() { return refs_; }

 private:
  struct ErrorCount {
    int reported = 0;
    int suppressed = 0;
  };
  std::string file_;
  std::vector<std::string> errors_;
  std::vector<PendingRef> refs_;
  std::shared_ptr<ErrorCount> count_ = std::make_shared<ErrorCount>();
};

/// State of one save: writes references to objects inside the saved tree as "@id", and to
/// objects outside it as "#<instance id>" (resolved against live objects when read back).
class SaveContext {
 public:
  std::function<std::string(const GameObject&)> idOf;
};

template <class E>
struct EnumEntry {
  E value;
  const char* name;
};
/// Specialise to let an enum field be written by name in content:
///   template <> inline std::span<const EnumEntry<Shape>> EnumNamesOf<Shape>() {
///     static const EnumEntry<Shape> v[] = {{Shape::Box, "Box"}, {Shape::Sphere, "Sphere"}};
///     return v; }
template <class E>
std::span<const EnumEntry<E>> EnumNamesOf() {
  return {};
}

/// Set to true for an enum whose values are bits that content may combine, written as a number
/// (see RigidbodyConstraints): any combination of its named bits is then a valid value.
template <class E>
inline constexpr bool kEnumIsFlags = false;

template <class T, class Enable = void>
struct FieldCodec;

template <class S>
class RecordBuilder;

namespace detail {
std::string JsonTypeName(const Json& j);
/// Reads a list of exactly `n` numbers, each checked against `range`; `out` is written only
/// when all of them pass.
bool ReadFloats(const Json& j, float* out, int n, LoadContext& ctx, const std::string& path,
                const char* what, NumberRange range = NumberRange::Float());
template <class T>
concept Record = requires { static_cast<void (*)(RecordBuilder<T>&)>(&T::Describe); };
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

#define KB_SIMPLE_CODEC(Type, Check, What)                                                   \
  template <>                                                                                \
  struct FieldCodec<Type> {                                                                  \
    static const char* Name() { return What; }                                               \
    static bool Read(Type& out, const Json& j, LoadContext& ctx, const std::string& path) {  \
      if (!(Check)) {                                                                        \
        ctx.Error(path, std::string("expected ") + What + ", got " + detail::JsonTypeName(j)); \
        return false;                                                                        \
      }                                                                                      \
      out = j.get<Type>();                                                                   \
      return true;                                                                           \
    }                                                                                        \
    static void Write(const Type& v, Json& out, SaveContext&) { out = v; }                   \
  };

KB_SIMPLE_CODEC(bool, j.is_boolean(), "bool")
KB_SIMPLE_CODEC(std::string, j.is_string(), "string")
#undef KB_SIMPLE_CODEC

// Numbers go through NumberField: finite, inside the field's range, integers checked before
// they are narrowed. A refused number leaves the field at its default.
template <>
struct FieldCodec<int> {
  static const char* Name() { return "int"; }
  static bool Read(int& out, const Json& j, LoadContext& ctx, const std::string& path,
                   NumberRange range = {static_cast<double>(std::numeric_limits<int>::min()),
                                        static_cast<double>(std::numeric_limits<int>::max())});
  static void Write(const int& v, Json& out, SaveContext&) { out = v; }
};
template <>
struct FieldCodec<float> {
  static const char* Name() { return "float"; }
  static bool Read(float& out, const Json& j, LoadContext& ctx, const std::string& path,
                   NumberRange range = NumberRange::Float());
  static void Write(const float& v, Json& out, SaveContext&) { out = v; }
};
template <>
struct FieldCodec<double> {
  static const char* Name() { return "double"; }
  static bool Read(double& out, const Json& j, LoadContext& ctx, const std::string& path,
                   NumberRange range = NumberRange::Float());
  static void Write(const double& v, Json& out, SaveContext&) { out = v; }
};

#define KB_FLOATS_CODEC(Type, N, What, ...)                                                  \
  template <>                                                                                \
  struct FieldCodec<Type> {                                                                  \
    static const char* Name() { return What; }                                               \
    static bool Read(Type& out, const Json& j, LoadContext& ctx, const std::string& path,    \
                     NumberRange range = NumberRange::Float()) {                             \
      float f[N];                                                                            \
      if (!detail::ReadFloats(j, f, N, ctx, path, What, range)) return false;                \
      out = __VA_ARGS__;                                                                     \
      return true;                                                                           \
    }                                                                                        \
    static void Write(const Type& v, Json& out, SaveContext&);                               \
  };

KB_FLOATS_CODEC(Vector2, 2, "Vector2", Vector2{f[0], f[1]})
KB_FLOATS_CODEC(Vector3, 3, "Vector3", Vector3{f[0], f[1], f[2]})
KB_FLOATS_CODEC(Rect, 4, "Rect", Rect{f[0], f[1], f[2], f[3]})
#undef KB_FLOATS_CODEC

/// Quaternions are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
  static const char* Name() { return "Rotation"; }
  static bool Read(Quaternion& out, const Json& j, LoadContext& ctx, const std::string& path);
  static void Write(const Quaternion& v, Json& out, SaveContext&);
};
/// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static const char* Name() { return "Color"; }
  static bool Read(Color& out, const Json& j, LoadContext& ctx, const std::string& path);
  static void Write(const Color& v, Json& out, SaveContext&);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* Name() { return "enum"; }
  static bool Read(E& out, const Json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_number_integer()) {
      // Checked as 64 bits, then against the named values (or, for flag sets, their bits).
      int64_t v = 0;
      std::string why;
      using U = std::underlying_type_t<E>;
      if (!NumberField::ToInt64(j, v, why, static_cast<int64_t>(std::numeric_limits<U>::min()),
                                static_cast<int64_t>(std::numeric_limits<U>::max()))) {
        ctx.Error(path, "enum " + why);
        return false;
      }
      const auto names = EnumNamesOf<E>();
      bool known = names.empty();  // an enum without names can only be range-checked
      uint64_t bits = 0;
      for (const auto& e : names) {
        known = known || static_cast<int64_t>(e.value) == v;
        bits |= static_cast<uint64_t>(static_cast<int64_t>(e.value));
      }
      if (!known && kEnumIsFlags<E> && v >= 0 && (static_cast<uint64_t>(v) & ~bits) == 0) known = true;
      if (!known) {
        ctx.Error(path, "enum value " + std::to_string(v) + " is not one of its values");
        return false;
      }
      out = static_cast<E>(static_cast<U>(v));
      return true;
    }
    if (j.is_string()) {
      for (const auto& e : EnumNamesOf<E>())
        if (j.get<std::string>() == e.name) {
          out = e.value;
          return true;
        }
      ctx.Error(path, "unknown enum value \"" + j.get<std::string>() + "\"");
      return false;
    }
    ctx.Error(path, "expected enum name or int, got " + detail::JsonTypeName(j));
    return false;
  }
  static void Write(const E& v, Json& out, SaveContext&) {
    for (const auto& e : EnumNamesOf<E>())
      if (e.value == v) {
        out = e.name;
        return;
      }
    out = static_cast<int>(v);
  }
};

namespace detail {
/// Codecs that take a NumberRange (numbers, vectors of numbers, lists of them).
template <class M>
concept RangedCodec = requires(M& m, const Json& j, LoadContext& c, const std::string& p, NumberRange r) {
  FieldCodec<M>::Read(m, j, c, p, r);
};
}  // namespace detail

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Name() { return std::string("list<") + FieldCodec<T>::Name() + ">"; }
  static bool Read(std::vector<T>& out, const Json& j, LoadContext& ctx, const std::string& path) {
    return ReadList(out, j, ctx, path, nullptr);
  }
  /// Every element checked against `range`.
  static bool Read(std::vector<T>& out, const Json& j, LoadContext& ctx, const std::string& path,
                   NumberRange range)
    requires detail::RangedCodec<T>
  {
    return ReadList(out, j, ctx, path, &range);
  }
  static void Write(const std::vector<T>& v, Json& out, SaveContext& ctx) {
    out = Json::array();
    for (const auto& e : v) {
      Json item;
      FieldCodec<T>::Write(e, item, ctx);
      out.push_back(std::move(item));
    }
  }

 private:
  static bool ReadList(std::vector<T>& out, const Json& j, LoadContext& ctx, const std::string& path,
                       const NumberRange* range) {
    if (!j.is_array()) {
      ctx.Error(path, "expected list, got " + detail::JsonTypeName(j));
      return false;
    }
    if constexpr (detail::IsRef<T>::value) {
      // References resolve later into the list's slots: size it first so addresses stay put.
      out.assign(j.size(), T{});
    } else {
      out.clear();
      out.resize(j.size());
    }
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string p = path + "/" + std::to_string(i);
      if constexpr (detail::RangedCodec<T>) {
        ok = (range ? FieldCodec<T>::Read(out[i], j[i], ctx, p, *range)
                    : FieldCodec<T>::Read(out[i], j[i], ctx, p)) &&
             ok;
      } else {
        ok = FieldCodec<T>::Read(out[i], j[i], ctx, p) && ok;
      }
    }
    return ok;
  }
};

/// References: null or "" for none, "@id" for the object with that id in the same file,
/// "/Root/Child" for a path from a root of the scene being loaded. A component reference takes
/// the first component of its type on the target object.
template <class T>
struct FieldCodec<Ref<T>> {
  static std::string Name() { return std::string("Ref<") + T::kTypeName + ">"; }
  static bool Read(Ref<T>& out, const Json& j, LoadContext& ctx, const std::string& path) {
    out.Reset();
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
    if (!j.is_string()) {
      ctx.Error(path, "expected reference text, got " + detail::JsonTypeName(j));
      return false;
    }
    Ref<T>* slot = &out;
    ctx.AddRef({j.get<std::string>(), path, T::kTypeName, [slot](GameObject& go) {
                  if constexpr (std::is_same_v<T, GameObject>) {
                    *slot = &go;
                    return true;
                  } else {
                    T* c = go.GetComponent<T>();
                    *slot = c;
                    return c != nullptr;
                  }
                }});
    return true;
  }
  static void Write(const Ref<T>& v, Json& out, SaveContext& ctx) {
    T* t = v.get();
    if (!t) {
      out = nullptr;
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>)
      out = ctx.idOf(*t);
    else
      out = ctx.idOf(t->gameObject());
  }
};

/// Builds the field list of a plain record type (a struct inside a component's field).
template <class S>
class RecordBuilder {
 public:
  template <class M, class C>
  RecordBuilder& Field(const char* name, M C::*member);
  /// A number field (or list or vector of numbers) whose values must lie in `range`.
  template <class M, class C>
  RecordBuilder& Field(const char* name, M C::*member, NumberRange range);
  std::vector<FieldInfo> fields;
};

namespace detail {
template <class Owner, class M, class C>
FieldInfo MakeField(const char* name, M C::*member) {
  FieldInfo f;
  f.name = name;
  f.typeName = FieldCodec<M>::Name();
  f.read = [member](void* owner, const Json& j, LoadContext& ctx, const std::string& path) {
    return FieldCodec<M>::Read(static_cast<Owner*>(owner)->*member, j, ctx, path);
  };
  f.write = [member](const void* owner, Json& out, SaveContext& ctx) {
    FieldCodec<M>::Write(static_cast<const Owner*>(owner)->*member, out, ctx);
  };
  return f;
}
template <class Owner, class M, class C>
FieldInfo MakeField(const char* name, M C::*member, NumberRange range) {
  static_assert(RangedCodec<M>, "a range applies to number fields, vectors and lists of them");
  FieldInfo f = MakeField<Owner>(name, member);
  f.read = [member, range](void* owner, const Json& j, LoadContext& ctx, const std::string& path) {
    return FieldCodec<M>::Read(static_cast<Owner*>(owner)->*member, j, ctx, path, range);
  };
  return f;
}
bool ReadRecord(void* owner, const std::vector<FieldInfo>& fields, const char* typeName,
                const Json& j, LoadContext& ctx, const std::string& path);
void WriteRecord(const void* owner, const std::vector<FieldInfo>& fields, Json& out,
                 SaveContext& ctx);
}  // namespace detail

template <class S>
template <class M, class C>
RecordBuilder<S>& RecordBuilder<S>::Field(const char* name, M C::*member) {
  fields.push_back(detail::MakeField<S>(name, member));
  return *this;
}
template <class S>
template <class M, class C>
RecordBuilder<S>& RecordBuilder<S>::Field(const char* name, M C::*member, NumberRange range) {
  fields.push_back(detail::MakeField<S>(name, member, range));
  return *this;
}

template <detail::Record S>
struct FieldCodec<S> {
  static const std::vector<FieldInfo>& Fields() {
    static const std::vector<FieldInfo> f = [] {
      RecordBuilder<S> b;
      S::Describe(b);
      return b.fields;
    }();
    return f;
  }
  static const char* Name() { return "record"; }
  static bool Read(S& out, const Json& j, LoadContext& ctx, const std::string& path) {
    return detail::ReadRecord(&out, Fields(), "record", j, ctx, path);
  }
  static void Write(const S& v, Json& out, SaveContext& ctx) {
    detail::WriteRecord(&v, Fields(), out, ctx);
  }
};

namespace detail {
/// Owners arrive as Component*; get to T* first so base offsets are right.
template <class T>
void AddComponentField(TypeInfo& info, FieldInfo f) {
  auto read = std::move(f.read);
  auto write = std::move(f.write);
  f.read = [read](void* owner, const Json& j, LoadContext& ctx, const std::string& path) {
    return read(static_cast<T*>(static_cast<Component*>(owner)), j, ctx, path);
  };
  f.write = [write](const void* owner, Json& out, SaveContext& ctx) {
    write(static_cast<const T*>(static_cast<const Component*>(owner)), out, ctx);
  };
  info.AddField(std::move(f));
}
}  // namespace detail

template <class T>
template <class M, class C>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M C::*member) {
  static_assert(std::is_base_of_v<C, T>, "the field must be a member of the type or its bases");
  detail::AddComponentField<T>(info_, detail::MakeField<T>(name, member));
  return *this;
}

template <class T>
template <class M, class C>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M C::*member, NumberRange range) {
  static_assert(std::is_base_of_v<C, T>, "the field must be a member of the type or its bases");
  detail::AddComponentField<T>(info_, detail::MakeField<T>(name, member, range));
  return *this;
}

template <class T>
template <class C>
TypeBuilder<T>& TypeBuilder<T>::Method(const char* name, void (C::*fn)()) {
  info_.AddMethod({name, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
  return *this;
}

template <class T>
template <class C, class A>
TypeBuilder<T>& TypeBuilder<T>::Method(const char* name, void (C::*fn)(A)) {
  using Arg = std::decay_t<A>;
  static_assert(std::is_same_v<Arg, int> || std::is_same_v<Arg, float> ||
                    std::is_same_v<Arg, std::string>,
                "methods called by name take no argument, or an int, float or string");
  info_.AddMethod({name, [fn](Component& c, const MethodArg& a) {
                     Arg v{};
                     if (auto* p = std::get_if<Arg>(&a)) v = *p;
                     (static_cast<T&>(c).*fn)(v);
                   }});
  return *this;
}

}  // namespace platform
