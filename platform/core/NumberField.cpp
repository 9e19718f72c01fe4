#include "platform/core/NumberField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

std::string Shown(double v) {
  char buf[40];
  // Nine significant digits are enough to tell any two floats apart; 100000 prints without an
  // exponent.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

const char* TypeWord(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "bool";
    case nlohmann::json::value_t::string:
      return "string";
    case nlohmann::json::value_t::array:
      return "list";
    case nlohmann::json::value_t::object:
      return "object";
    // Callers handle every number kind before asking for a word, so this is left for kinds such as
    // binary.
    default:
      return "value";
  }
}

}  // namespace

std::string NumberField::Describe(NumberRange range) {
  return Shown(range.min) + ".." + Shown(range.max);
}

bool NumberField::ToDouble(const nlohmann::json& j, double& out, std::string& why,
                           NumberRange range) {
  double v = 0;
  // is_number_integer() holds for unsigned numbers too: ask for the unsigned kind first.
  if (j.is_number_unsigned()) {
    // Integers beyond 2^53 are rounded to the nearest double here: 9007199254740993 becomes
    // 9007199254740992.
    v = static_cast<double>(j.get<uint64_t>());
  } else if (j.is_number_integer()) {
    v = static_cast<double>(j.get<int64_t>());
  } else if (j.is_number_float()) {
    v = j.get<double>();
  } else {
    why = std::string("expected number, got ") + TypeWord(j);
    return false;
  }
  // NaN would fail the range test as well, but this check comes first and gives the clearer
  // message.
  if (!std::isfinite(v)) {
    why = "number " + Shown(v) + " is not finite";
    return false;
  }
  if (!range.Contains(v)) {
    why = "number " + Shown(v) + " is outside " + Describe(range);
    return false;
  }
  out = v;
  return true;
}

bool NumberField::ToFloat(const nlohmann::json& j, float& out, std::string& why,
                          NumberRange range) {
  // The float range bounds every float field, whatever range the caller asks for.
  const double fmax = static_cast<double>(std::numeric_limits<float>::max());
  // A caller's range of 0..1e300 becomes 0..3.40282347e+38. The cast below relies on this, since
  // converting a double beyond the float range is undefined.
  range.min = std::max(range.min, -fmax);
  range.max = std::min(range.max, fmax);
  double v = 0;
  if (!ToDouble(j, v, why, range)) return false;
  out = static_cast<float>(v);
  return true;
}

bool NumberField::ToInt64(const nlohmann::json& j, int64_t& out, std::string& why, int64_t lo,
                          int64_t hi) {
  int64_t v = 0;
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    // The parser stores non-negative integers as unsigned, so this is the usual path for them.
    // Above 2^63-1 the cast to int64_t would no longer keep the value, hence the check before it.
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      why = "integer " + std::to_string(u) + " is outside " + std::to_string(lo) + ".." +
            std::to_string(hi);
      return false;
    }
    v = static_cast<int64_t>(u);
  } else if (j.is_number_integer()) {
    v = j.get<int64_t>();
  } else if (j.is_number_float()) {
    // Exponent forms arrive as doubles: 1e3 is taken as 1000, while 2.5 differs from its
    // truncation and is refused.
    const double d = j.get<double>();
    // 2^63 is exact in a double; anything at or beyond it does not fit.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 ||
        d >= 9223372036854775808.0) {
      why = "number " + Shown(d) + " is not a whole number that fits 64 bits";
      return false;
    }
    v = static_cast<int64_t>(d);
  } else {
    why = std::string("expected integer, got ") + TypeWord(j);
    return false;
  }
  if (v < lo || v > hi) {
    why = "integer " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
          std::to_string(hi);
    return false;
  }
  out = v;
  return true;
}

bool NumberField::ToInt(const nlohmann::json& j, int& out, std::string& why, int lo, int hi) {
  int64_t v = 0;
  // The bounds are ints widened to 64 bits, so 3000000000 is refused before the cast could change
  // it.
  if (!ToInt64(j, v, why, lo, hi)) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace platform
