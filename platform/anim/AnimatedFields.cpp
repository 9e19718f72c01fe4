/*
 * Finds the functions through which a clip reads and writes a component field as up to four
 * floats. Add stores hand-made accessors in one process-wide map, and Find looks there first, then
 * builds an accessor over the recorded field's content reader and writer. Because Find reads the
 * map without a lock, registration has to be finished before clips are resolved.
 */
#include "platform/anim/AnimatedFields.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
namespace {

// A function-local static is built on first use, so registration works whatever order other static
// objects are initialised in.
std::map<std::string, AnimatedFields::Accessor, std::less<>>& Registered() {
  static std::map<std::string, AnimatedFields::Accessor, std::less<>> map;
  return map;
}

// The newline keeps the two parts apart: without it "Ab" + "c" and "A" + "bc" would share a key.
std::string KeyOf(std::string_view type, std::string_view field) {
  std::string key(type);
  key += '\n';
  key += field;
  return key;
}

// An accessor that goes through the field's content reader and writer. The field's own
// error reporting stays on: a write that fails is a real fault worth a log line.
template <class V>
AnimatedFields::Accessor ViaContent(const FieldInfo* field) {
  using A = AnimatedValue<V>;
  AnimatedFields::Accessor a;
  a.channels = A::kChannels;
  // The lambda keeps the raw FieldInfo pointer, so the type record must outlive the accessor. If
  // the read fails, `out` is left as the caller filled it.
  a.get = [field](const Component& c, float* out) {
    Json j;
    SaveContext save;
    field->write(static_cast<const void*>(&c), j, save);
    V v{};
    LoadContext load("animation");
    if (FieldCodec<V>::Read(v, j, load, field->name)) A::ToFloats(v, out);
  };
  a.set = [field](Component& c, const float* in) {
    Json j;
    SaveContext save;
    FieldCodec<V>::Write(A::FromFloats(in), j, save);
    LoadContext load("animation");
    (void)field->read(static_cast<void*>(&c), j, load, field->name);
  };
  return a;
}

}  // namespace

void AnimatedFields::Add(const std::string& typeName, const std::string& field, Accessor accessor) {
  if (!accessor.get || !accessor.set || accessor.channels < 1 || accessor.channels > 4) {
    Log::Error("AnimatedFields: incomplete accessor for " + typeName + "." + field);
    return;
  }
  // Registering the same type and field again replaces the earlier accessor.
  Registered()[KeyOf(typeName, field)] = std::move(accessor);
}

std::optional<AnimatedFields::Accessor> AnimatedFields::Find(const TypeInfo& type,
                                                             std::string_view field,
                                                             std::string* why) {
  // Walks from the type itself up to its bases, so an accessor on a derived type wins over one on
  // its base.
  for (const TypeInfo* t = &type; t; t = t->base()) {
    auto it = Registered().find(KeyOf(t->name(), field));
    if (it != Registered().end()) return it->second;
  }
  const FieldInfo* info = type.FindField(field);
  if (!info) {
    if (why) *why = type.name() + " has no field \"" + std::string(field) + "\"";
    return std::nullopt;
  }
  const std::string& t = info->typeName;
  if (t == "float") return ViaContent<float>(info);
  if (t == "double") return ViaContent<double>(info);
  if (t == "int") return ViaContent<int>(info);
  if (t == "bool") return ViaContent<bool>(info);
  if (t == "Vector2") return ViaContent<Vector2>(info);
  if (t == "Vector3") return ViaContent<Vector3>(info);
  if (t == "Color") return ViaContent<Color>(info);
  if (t == "Rect") return ViaContent<Rect>(info);
  if (t == "Rotation") return ViaContent<Quaternion>(info);
  if (why) *why = type.name() + "." + std::string(field) + " is a " + t + ", which clips cannot animate";
  return std::nullopt;
}

}  // namespace platform
