#pragma once
// How clips read and write component fields. Any field recorded with TypeBuilder::Field whose
// type is float, double, int, bool, Vector2, Vector3, Color, Rect or Quaternion (as Euler
// degrees) can be animated with no extra work: the value goes through the field's content
// reader and writer. Types that want a faster path, or need a setter to run (to mark a layout
// dirty, say), register an accessor once at start-up:
//     AnimatedFields::Register<CanvasGroup>("alpha", &CanvasGroup::alpha);
//     AnimatedFields::Register<RectTransform>("anchoredPosition",
//         &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
// A registered accessor wins over the field reader. Filled during start-up, read-only after.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"

namespace platform {

/// Conversion of an animatable value to and from up to four floats.
template <class V>
struct AnimatedValue;

template <>
struct AnimatedValue<float> {
  static constexpr int kChannels = 1;
  static void ToFloats(float v, float* f) { f[0] = v; }
  static float FromFloats(const float* f) { return f[0]; }
};
template <>
struct AnimatedValue<double> {
  static constexpr int kChannels = 1;
  static void ToFloats(double v, float* f) { f[0] = static_cast<float>(v); }
  static double FromFloats(const float* f) { return f[0]; }
};
template <>
struct AnimatedValue<int> {
  static constexpr int kChannels = 1;
  static void ToFloats(int v, float* f) { f[0] = static_cast<float>(v); }
  static int FromFloats(const float* f) { return static_cast<int>(std::lround(f[0])); }
};
/// A bool curve is on while its value is at least 0.5.
template <>
struct AnimatedValue<bool> {
  static constexpr int kChannels = 1;
  static void ToFloats(bool v, float* f) { f[0] = v ? 1.0f : 0.0f; }
  static bool FromFloats(const float* f) { return f[0] >= 0.5f; }
};
template <>
struct AnimatedValue<Vector2> {
  static constexpr int kChannels = 2;
  static void ToFloats(Vector2 v, float* f) { f[0] = v.x; f[1] = v.y; }
  static Vector2 FromFloats(const float* f) { return {f[0], f[1]}; }
};
template <>
struct AnimatedValue<Vector3> {
  static constexpr int kChannels = 3;
  static void ToFloats(Vector3 v, float* f) { f[0] = v.x; f[1] = v.y; f[2] = v.z; }
  static Vector3 FromFloats(const float* f) { return {f[0], f[1], f[2]}; }
};
template <>
struct AnimatedValue<Color> {
  static constexpr int kChannels = 4;
  static void ToFloats(Color v, float* f) { f[0] = v.r; f[1] = v.g; f[2] = v.b; f[3] = v.a; }
  static Color FromFloats(const float* f) { return {f[0], f[1], f[2], f[3]}; }
};
template <>
struct AnimatedValue<Rect> {
  static constexpr int kChannels = 4;
  static void ToFloats(Rect v, float* f) { f[0] = v.x; f[1] = v.y; f[2] = v.width; f[3] = v.height; }
  static Rect FromFloats(const float* f) { return Rect{f[0], f[1], f[2], f[3]}; }
};
/// Rotations are animated as Euler degrees x, y, z.
template <>
struct AnimatedValue<Quaternion> {
  static constexpr int kChannels = 3;
  static void ToFloats(Quaternion q, float* f) { AnimatedValue<Vector3>::ToFloats(q.EulerAngles(), f); }
  static Quaternion FromFloats(const float* f) { return Quaternion::Euler(f[0], f[1], f[2]); }
};

class AnimatedFields {
 public:
  struct Accessor {
    int channels = 1;
    std::function<void(const Component&, float* out)> get;
    std::function<void(Component&, const float* in)> set;
  };

  /// A public data member.
  template <class T, class V, class C>
  static void Register(const std::string& field, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    using A = AnimatedValue<V>;
    Add(T::kTypeName, field,
        {A::kChannels,
         [member](const Component& c, float* out) { A::ToFloats(static_cast<const T&>(c).*member, out); },
         [member](Component& c, const float* in) { static_cast<T&>(c).*member = A::FromFloats(in); }});
  }
  /// A getter and a setter (the setter may take the value or a const reference).
  template <class T, class V, class S, class C1, class C2>
  static void Register(const std::string& field, V (C1::*getter)() const, void (C2::*setter)(S)) {
    static_assert(std::is_same_v<std::decay_t<S>, std::decay_t<V>>, "getter and setter types differ");
    using A = AnimatedValue<std::decay_t<V>>;
    Add(T::kTypeName, field,
        {A::kChannels,
         [getter](const Component& c, float* out) { A::ToFloats((static_cast<const T&>(c).*getter)(), out); },
         [setter](Component& c, const float* in) { (static_cast<T&>(c).*setter)(A::FromFloats(in)); }});
  }
  static void Add(const std::string& typeName, const std::string& field, Accessor accessor);

  /// The registered accessor of the type (or a base), else one over the recorded field of a
  /// supported value type, else nothing. `why` receives the reason when there is nothing.
  static std::optional<Accessor> Find(const TypeInfo& type, std::string_view field,
                                      std::string* why = nullptr);
};

}  // namespace platform
