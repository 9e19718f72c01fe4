/*
 * Converts a stored variant to the type a caller asked for, after TryGetValue has found that the
 * stored type differs. Numeric targets go through AsDouble, and the integer ones add rounding and
 * range checks in AsInteger. Bool and string targets treat text and bool specially before using
 * the general route. An empty variant (monostate) converts to nothing.
 */
#include "util/GameEngineDictionaryExtensions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace kickabout::detail {
namespace {
// Every stored kind as a double (and whether it is one); text goes through the invariant form.
bool AsDouble(const DictionaryValue& v, double& out) {
  if (auto* b = std::get_if<bool>(&v)) { out = *b ? 1 : 0; return true; }
  if (auto* i = std::get_if<int>(&v)) { out = *i; return true; }
  if (auto* l = std::get_if<long long>(&v)) { out = static_cast<double>(*l); return true; }
  if (auto* f = std::get_if<float>(&v)) { out = *f; return true; }
  if (auto* d = std::get_if<double>(&v)) { out = *d; return true; }
  if (auto* s = std::get_if<std::string>(&v)) {
    std::istringstream in(*s);
    in.imbue(std::locale::classic());
    in >> out;
    // Only white space may follow the number: "12 " passes, "12abc" does not. Testing eof()
    // matters because reading "12" already reaches the end, where skipping white space may set the
    // fail bit.
    return !in.fail() && (in >> std::ws).eof();
  }
  return false;
}
template <class I>
bool AsInteger(const DictionaryValue& v, I& out) {
  double d;
  if (!AsDouble(v, d) || !std::isfinite(d)) return false;
  if (std::holds_alternative<std::string>(v) && d != std::floor(d)) return false;  // "1.5" is not an int
  // In the default rounding mode halves go to the even neighbour, so a stored 2.5 gives 2 and 3.5
  // gives 4.
  double r = std::nearbyint(d);  // numeric conversions round to nearest
  if (r < static_cast<double>(std::numeric_limits<I>::min()) || r > static_cast<double>(std::numeric_limits<I>::max()))
    return false;
  out = static_cast<I>(r);
  return true;
}
}  // namespace

// Text must be one of these six spellings, so "1" fails although the number 1 converts to true.
bool ConvertDictionaryValue(const DictionaryValue& v, bool& out) {
  if (auto* s = std::get_if<std::string>(&v)) {
    if (*s == "true" || *s == "True" || *s == "TRUE") { out = true; return true; }
    if (*s == "false" || *s == "False" || *s == "FALSE") { out = false; return true; }
    return false;
  }
  double d;
  if (!AsDouble(v, d)) return false;
  out = d != 0;
  return true;
}
bool ConvertDictionaryValue(const DictionaryValue& v, int& out) { return AsInteger(v, out); }
bool ConvertDictionaryValue(const DictionaryValue& v, long long& out) { return AsInteger(v, out); }
bool ConvertDictionaryValue(const DictionaryValue& v, float& out) {
  double d;
  if (!AsDouble(v, d)) return false;
  out = static_cast<float>(d);
  return true;
}
// A failed parse can still write to out ("12abc" leaves 12 there); TryGetValue passes a temporary,
// so its caller keeps the default.
bool ConvertDictionaryValue(const DictionaryValue& v, double& out) { return AsDouble(v, out); }
bool ConvertDictionaryValue(const DictionaryValue& v, std::string& out) {
  if (std::holds_alternative<std::monostate>(v)) return false;
  if (auto* b = std::get_if<bool>(&v)) { out = *b ? "True" : "False"; return true; }
  std::ostringstream o;
  o.imbue(std::locale::classic());
  // The monostate test inside is needed although that case has returned, since visit compiles the
  // lambda for every alternative.
  std::visit([&](const auto& x) {
    using X = std::decay_t<decltype(x)>;
    if constexpr (!std::is_same_v<X, std::monostate>) o << x;
  }, v);
  out = o.str();
  return true;
}

}  // namespace kickabout::detail
