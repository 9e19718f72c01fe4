/*
 * Implements the type records, the registry that owns them and the JSON codecs that fill fields
 * from content. Each record points to its base, so lookups walk from the derived type up through
 * base_. Loading goes through ReadRecord, which matches each JSON key to a FieldInfo and calls its
 * read function; the codecs here check the value and report failures to the LoadContext. That
 * context logs and collects the messages, within a limit held in count_. Readers return false
 * after reporting, so callers only have to pass the result on.
 */
#include "platform/core/TypeInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/TypeBuilder.h"

namespace platform {

// Compares addresses, not names, which works because the registry keeps one record per name. A
// type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

// The walk starts at the most derived type, so a field there hides a base field of the same name.
// AllFields, by contrast, lists both.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

// Collects the chain from derived to base, then walks it backwards to put base fields first. The
// pointers refer into the fields_ vectors, so a later AddField on one of these types may leave
// them dangling.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields_) out.push_back(&f);
  return out;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& m : t->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
  // Built on the first call, so registration does not depend on the order in which static objects
  // are initialised.
  static TypeRegistry r;
  return r;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : types_) out.push_back(t.get());
  return out;
}

const TypeInfo& TypeRegistry::Add(const char* name, const TypeInfo* base, TypeInfo::Factory factory,
                                  void (*describe)(TypeInfo&)) {
  auto it = types_.find(std::string_view(name));
  // Registering the same type again returns the existing record and does not run describe a second
  // time, which would append its fields twice.
  if (it != types_.end()) {
    // Two C++ types with one content name would make content ambiguous.
    if (it->second->factory_ != factory || it->second->base_ != base) {
      std::fprintf(stderr, "TypeRegistry: two component types share the name '%s'\n", name);
      std::abort();
    }
    return *it->second;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name_ = name;
  info->base_ = base;
  info->factory_ = factory;
  TypeInfo& ref = *info;
  // The record lives on the heap behind the unique_ptr, so ref stays valid after the move and when
  // the map grows. It is entered before describe runs, so a lookup by name from there already
  // finds it.
  types_.emplace(name, std::move(info));
  if (describe) describe(ref);
  return ref;
}

void LoadContext::Error(const std::string& path, const std::string& message) {
  // Past the limit an error is only counted; ReportSuppressed later turns that count into one
  // line.
  if (count_->reported >= limits::kMaxReportedErrorsPerLoad) {
    ++count_->suppressed;
    return;
  }
  ++count_->reported;
  std::string line = file_ + ": " + (path.empty() ? "/" : path) + ": " + message;
  Log::Error(line);
  errors_.push_back(std::move(line));
}

// Bypasses the limit: the message is logged and stored even when Error would drop it, and it does
// not use up the count.
void LoadContext::Refuse(const std::string& path, const std::string& message) {
  std::string line = file_ + ": " + (path.empty() ? "/" : path) + ": " + message;
  Log::Error(line);
  errors_.push_back(std::move(line));
}

void LoadContext::ReportSuppressed() {
  if (count_->suppressed == 0) return;
  std::string line = file_ + ": " + std::to_string(count_->suppressed) + " more errors not shown";
  // Cleared so that a second call does not repeat the line. The reported count stays, so later
  // errors are still suppressed and counted afresh.
  count_->suppressed = 0;
  Log::Error(line);
  errors_.push_back(std::move(line));
}

namespace detail {

std::string JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "int";
    case Json::value_t::number_float:
      return "float";
    case Json::value_t::string:
      return "string";
    case Json::value_t::array:
      return "list";
    case Json::value_t::object:
      return "object";
    default:
      return "value";
  }
}

// Reads exactly n numbers, with n at most 4, the size of the buffer. Values go to out only after
// all have passed, so a bad third element leaves out unchanged. That element is reported at path +
// "/2".
bool ReadFloats(const Json& j, float* out, int n, LoadContext& ctx, const std::string& path,
                const char* what, NumberRange range) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) {
    ctx.Error(path, std::string("expected ") + what + " as a list of " + std::to_string(n) +
                        " numbers, got " + JsonTypeName(j));
    return false;
  }
  float f[4] = {};
  for (int i = 0; i < n && i < 4; ++i) {
    std::string why;
    if (!NumberField::ToFloat(j[static_cast<size_t>(i)], f[i], why, range)) {
      ctx.Error(path + "/" + std::to_string(i), why);
      return false;
    }
  }
  for (int i = 0; i < n && i < 4; ++i) out[i] = f[i];
  return true;
}

// Keys are taken from the JSON, so a field that content leaves out keeps its present value. Errors
// do not stop the loop, and fields read before or after a bad one stay changed even though the
// result is false.
bool ReadRecord(void* owner, const std::vector<FieldInfo>& fields, const char* typeName,
                const Json& j, LoadContext& ctx, const std::string& path) {
  if (!j.is_object()) {
    ctx.Error(path, std::string("expected ") + typeName + " object, got " + JsonTypeName(j));
    return false;
  }
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = nullptr;
    for (const auto& fi : fields)
      if (fi.name == it.key()) f = &fi;
    if (!f) {
      ctx.Error(path + "/" + it.key(), std::string("unknown field '") + it.key() + "'");
      ok = false;
      continue;
    }
    // The read call must stand left of &&: with ok first, one failure would short-circuit and skip
    // reading the remaining fields.
    ok = f->read(owner, it.value(), ctx, path + "/" + it.key()) && ok;
  }
  return ok;
}

void WriteRecord(const void* owner, const std::vector<FieldInfo>& fields, Json& out,
                 SaveContext& ctx) {
  // Makes a record without fields come out as {} instead of null.
  out = Json::object();
  for (const auto& f : fields) f.write(owner, out[f.name], ctx);
}

}  // namespace detail

bool FieldCodec<int>::Read(int& out, const Json& j, LoadContext& ctx, const std::string& path,
                           NumberRange range) {
  // Accepts signed and unsigned JSON integers, while 3.0 is stored as a float and refused.
  if (!j.is_number_integer()) {
    ctx.Error(path, "expected int, got " + detail::JsonTypeName(j));
    return false;
  }
  // The range is clamped as double before the cast, because converting a double outside int's
  // range is undefined behaviour. An unbounded range thus becomes the int limits.
  const auto lo =
      static_cast<int>(std::max(range.min, static_cast<double>(std::numeric_limits<int>::min())));
  const auto hi =
      static_cast<int>(std::min(range.max, static_cast<double>(std::numeric_limits<int>::max())));
  std::string why;
  if (!NumberField::ToInt(j, out, why, lo, hi)) {
    ctx.Error(path, why);
    return false;
  }
  return true;
}

bool FieldCodec<float>::Read(float& out, const Json& j, LoadContext& ctx, const std::string& path,
                             NumberRange range) {
  std::string why;
  if (!NumberField::ToFloat(j, out, why, range)) {
    // The reason from NumberField is used for numbers, such as one out of range; for other kinds
    // the message names the JSON type found.
    ctx.Error(path, j.is_number() ? why : "expected float, got " + detail::JsonTypeName(j));
    return false;
  }
  return true;
}

bool FieldCodec<double>::Read(double& out, const Json& j, LoadContext& ctx, const std::string& path,
                              NumberRange range) {
  std::string why;
  if (!NumberField::ToDouble(j, out, why, range)) {
    ctx.Error(path, j.is_number() ? why : "expected double, got " + detail::JsonTypeName(j));
    return false;
  }
  return true;
}

// nlohmann turns a brace list of plain numbers into a JSON array, so this gives [x, y].
void FieldCodec<Vector2>::Write(const Vector2& v, Json& out, SaveContext&) { out = {v.x, v.y}; }
void FieldCodec<Vector3>::Write(const Vector3& v, Json& out, SaveContext&) {
  out = {v.x, v.y, v.z};
}
void FieldCodec<Rect>::Write(const Rect& v, Json& out, SaveContext&) {
  out = {v.x, v.y, v.width, v.height};
}

bool FieldCodec<Quaternion>::Read(Quaternion& out, const Json& j, LoadContext& ctx,
                                  const std::string& path) {
  if (j.is_number()) {  // a lone number is a rotation about z, the play plane's angle
    float z = 0;
    std::string why;
    if (!NumberField::ToFloat(j, z, why)) {
      ctx.Error(path, why);
      return false;
    }
    out = Quaternion::Euler(0, 0, z);
    return true;
  }
  float f[3];
  if (!detail::ReadFloats(j, f, 3, ctx, path, "Euler angles")) return false;
  out = Quaternion::Euler(f[0], f[1], f[2]);
  return true;
}
void FieldCodec<Quaternion>::Write(const Quaternion& v, Json& out, SaveContext&) {
  // Written as three Euler angles even if content gave a single number; Read accepts that form as
  // well.
  Vector3 e = v.EulerAngles();
  out = {e.x, e.y, e.z};
}

bool FieldCodec<Color>::Read(Color& out, const Json& j, LoadContext& ctx, const std::string& path) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      char* end = nullptr;
      unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
      // The end pointer must reach the terminator, so "#12345g" is refused because parsing stops
      // at the g.
      if (end && *end == '\0') {
        // Six digits lack alpha, so they are shifted up and given 0xff: "#ff8000" becomes
        // 0xff8000ff, that is 255, 128, 0 and opaque 255.
        if (s.size() == 7) v = (v << 8) | 0xff;
        out =
            Color::FromBytes(static_cast<int>((v >> 24) & 0xff), static_cast<int>((v >> 16) & 0xff),
                             static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff));
        return true;
      }
    }
    ctx.Error(path, "expected colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    return false;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1 and ReadFloats writes only as many values as the list holds, so [r, g, b]
    // is opaque.
    float f[4] = {0, 0, 0, 1};
    if (!detail::ReadFloats(j, f, static_cast<int>(j.size()), ctx, path, "Color")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  ctx.Error(path, "expected colour [r, g, b(, a)] or \"#rrggbb\", got " + detail::JsonTypeName(j));
  return false;
}
void FieldCodec<Color>::Write(const Color& v, Json& out, SaveContext&) {
  out = {v.r, v.g, v.b, v.a};
}

// TypeOf registers the base types of Transform before Transform itself.
void RegisterCoreTypes() { TypeOf<Transform>(); }

}  // namespace platform
