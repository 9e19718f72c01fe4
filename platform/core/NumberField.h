#pragma once
// The one place where numbers read from content and stored files become fields. Every reader
// (the field codecs of components, preferences, animation and sound content) turns JSON numbers
// into floats and ints through these, so each value is checked the same way: finite, inside the
// range the field can hold (and, for poses and sizes, the world the physics can take), integers
// checked before they are narrowed. A refused value leaves the caller's field as it was (its
// default) and says why; the caller logs that with the file and JSON path.
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/ContentLimits.h"

namespace platform {

/// Closed interval a number read from a file must lie in.
struct NumberRange {
  double min = -static_cast<double>(std::numeric_limits<float>::max());
  double max = static_cast<double>(std::numeric_limits<float>::max());

  /// Anything a float holds (finite).
  static constexpr NumberRange Float() { return {}; }
  /// Positions, sizes and offsets in the world: +-kWorldExtent metres.
  static constexpr NumberRange Extent() {
    return {-static_cast<double>(limits::kWorldExtent), static_cast<double>(limits::kWorldExtent)};
  }
  /// A scale factor on one axis: +-kMaxScale.
  static constexpr NumberRange Scale() {
    return {-static_cast<double>(limits::kMaxScale), static_cast<double>(limits::kMaxScale)};
  }
  static constexpr NumberRange Between(double lo, double hi) { return {lo, hi}; }
  static constexpr NumberRange AtLeast(double lo) { return {lo, Float().max}; }
  bool Contains(double v) const { return v >= min && v <= max; }
};

class NumberField {
 public:
  /// A JSON number (integer or not) as a finite double inside `range`. False, with `why`, for
  /// other types, for infinities and NaN, and for values outside the range.
  [[nodiscard]] static bool ToDouble(const nlohmann::json& j, double& out, std::string& why,
                                     NumberRange range = NumberRange{-1.7976931348623157e308,
                                                                     1.7976931348623157e308});
  /// As ToDouble, and the value must fit a float (the default range is the float range).
  [[nodiscard]] static bool ToFloat(const nlohmann::json& j, float& out, std::string& why,
                                    NumberRange range = NumberRange::Float());
  /// A JSON integer inside [lo, hi], checked as a 64-bit value before it is narrowed. Numbers
  /// with a fraction are refused; a whole-valued double such as 3.0 is taken.
  [[nodiscard]] static bool ToInt64(const nlohmann::json& j, int64_t& out, std::string& why,
                                    int64_t lo = std::numeric_limits<int64_t>::min(),
                                    int64_t hi = std::numeric_limits<int64_t>::max());
  [[nodiscard]] static bool ToInt(const nlohmann::json& j, int& out, std::string& why,
                                  int lo = std::numeric_limits<int>::min(),
                                  int hi = std::numeric_limits<int>::max());

  /// Short form of a range for messages: "-100000..100000".
  static std::string Describe(NumberRange range);
};

/// Integer arithmetic on stored and content values that cannot overflow: results clamp to the
/// int range instead of wrapping (signed overflow is undefined behaviour).
[[nodiscard]] constexpr int SaturatingAdd(int a, int b) {
  int r = 0;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return r;
}
[[nodiscard]] constexpr int SaturatingSub(int a, int b) {
  int r = 0;
  if (__builtin_sub_overflow(a, b, &r))
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return r;
}
[[nodiscard]] constexpr int SaturatingMul(int a, int b) {
  int r = 0;
  if (__builtin_mul_overflow(a, b, &r))
    return (a < 0) != (b < 0) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  return r;
}
/// A 64-bit value clamped into int.
[[nodiscard]] constexpr int ClampToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace platform
