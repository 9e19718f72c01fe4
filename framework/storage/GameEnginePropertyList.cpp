/*
 * Reads, edits and writes Apple XML property lists, held as an ordered list of keys with typed
 * values. Loading takes bytes, deciphered when a key is given, through the XML parser to LoadDict,
 * LoadValue and LoadArray, which call one another for nested containers and store pairs through
 * AddKeyValueToDict. Getters look up a key or a slash-separated path and convert between kinds;
 * they return the caller's default when the key is absent, and also log when a value is there but
 * does not convert. Saving writes text directly and can encipher it. The entries and their index
 * must change together, because lookups rely on the index whenever it is not empty.
 */
#include "framework/storage/GameEnginePropertyList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "framework/storage/GameEngineCrypt.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/formats/XmlDocument.h"

namespace kickabout {

using platform::Log;
using platform::XmlNode;
using platform::XmlNodeType;

namespace {

// Only the inside of the declaration: SaveToString adds the opening "<!DOCTYPE " and the closing
// ">".
constexpr const char* kDoctype =
    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// Keys fold ASCII letters only; other characters compare as they are.
std::string Fold(std::string_view key) {
  std::string out(key);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Must match exactly the pairs that Fold makes equal. FindIndex uses this function for short lists
// and folded keys for long ones, so a difference would make lookups change as a list grows.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The result points into `s`, so the text must outlive it. Blank text gives an empty view.
std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n\f\v";
  const std::size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// The whole trimmed text must be a number that fits Int: "12px", "" and out-of-range values all
// give nothing. std::from_chars accepts neither leading spaces nor a plus sign, so both are
// removed first.
template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty() || t.front() == '+') return std::nullopt;
  Int v{};
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

// Numbers in the invariant form: sign, digits, ".", exponent; also "NaN" and "Infinity".
template <class Real>
std::optional<Real> ParseReal(std::string_view text) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty() || t.front() == '+') return std::nullopt;
  Real v{};
  // std::from_chars ignores the locale, so "." is the decimal point on every device.
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // Out-of-range magnitudes give infinity (or zero) as the invariant reader does.
  if (ec == std::errc::result_out_of_range && p == t.data() + t.size()) {
    // On a range error from_chars leaves `v` unset and does not say whether the number was too
    // large or too small, so the text decides. "1e-999" has a minus after the "e" and gives 0;
    // "-1e999" has none and gives minus infinity.
    const bool neg = t.front() == '-';
    const std::string_view digits = t.substr(neg ? 1 : 0);
    const std::size_t e = digits.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-';
    if (tiny) return neg ? -Real(0) : Real(0);
    return neg ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
  }
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

// The general form with `precision` significant digits: fixed unless the exponent is below -4
// or at least the precision, then mantissa + "E" + sign + at least two digits.
template <class Real>
std::string FormatReal(Real v, int precision) {
  // Handled before std::to_chars, whose own spellings are "nan" and "inf"; ParseReal reads both
  // forms back.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
  if (ec != std::errc()) return "0";
  std::string s(buf, p);
  // to_chars writes a small "e". With precision 7, 10000000 has exponent 7, which is not below the
  // precision, so it comes out as "1e+07" and leaves here as "1E+07".
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end and month lengths follow one
  // formula. January and February belong to the year before.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted by 399 to round down to the
  // right 400-year era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: March counts as month 0, January as 10. For 1970-01-01 this is (153 * 10 +
  // 2) / 5 + 0 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 is the day number of 1970-01-01 counted from 0000-03-01.
  // That date gives era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil; the two must keep the same March-based year and the same 719468
// shift, or a date would change when saved and read back.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. For day 0, doe is 135080 and (135080 - 92 + 3
  // - 0) / 365 gives year 369 of era 4, which is the March-based year 1969.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // Month 0 is March, so 0 to 9 become March to December, and 10 and 11 become January and
  // February.
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the calendar year they belong to: 1969 becomes 1970 for day 0.
  y += m <= 2;
}

using Ticks = PlistDate::duration;  // 100 ns
constexpr int64_t kTicksPerSecond = 10000000;

// Seconds east of UTC of the local zone at `utcSeconds` (the zone the device runs in).
int64_t LocalOffsetAt(int64_t utcSeconds) {
  // When the system cannot convert the time, the offset is 0 and local times are read as UTC.
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

// Reads exactly `count` digits at `i`. On failure neither `i` nor `out` changes; on success `i`
// stands just past the digits.
bool ReadDigits(std::string_view s, std::size_t& i, int count, int& out) {
  if (i + static_cast<std::size_t>(count) > s.size()) return false;
  int v = 0;
  for (int k = 0; k < count; ++k) {
    const char c = s[i + static_cast<std::size_t>(k)];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  i += static_cast<std::size_t>(count);
  out = v;
  return true;
}

const char* KindName(PlistValue::Kind k) {
  switch (k) {
    case PlistValue::Kind::String:
      return "string";
    case PlistValue::Kind::Int32:
    case PlistValue::Kind::Int16:
    case PlistValue::Kind::Int64:
      return "integer";
    case PlistValue::Kind::Float:
    case PlistValue::Kind::Double:
      return "real";
    case PlistValue::Kind::Bool:
      return "boolean";
    case PlistValue::Kind::Date:
      return "date";
    case PlistValue::Kind::Dict:
      return "dict";
    case PlistValue::Kind::Array:
      return "array";
  }
  return "value";
}

// The getters' shared report of a failed conversion. The value is logged in full, including the
// contents of a dictionary or array.
void LogUnconvertible(const std::string& key, const PlistValue& v, const char* wanted) {
  Log::Warning("GameEnginePropertyList: value of key '" + key + "' (" + KindName(v.kind()) +
               ") cannot be read as " + wanted + ", using the default: '" + v.ToString() + "'");
}

// Replaces what XML 1.0 cannot carry (invalid UTF-8, control characters other than tab, line
// feed and carriage return) with U+FFFD, so every written file can be read by any XML reader.
std::string XmlSafeText(const std::string& s, bool& changed) {
  // Runs first, so the loop below sees only well-formed UTF-8, where a byte below 0x20 is a
  // control character and not part of a longer sequence.
  std::string t = SanitizeUtf8(s);
  // Assigned, not merged: whatever the caller had in `changed` is lost.
  changed = t.size() != s.size() || t != s;
  std::string out;
  out.reserve(t.size());
  for (char c : t) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      out.append("\xEF\xBF\xBD");
      changed = true;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// One read into a buffer of the file's size (the settings file is read at every start).
bool ReadWholeFile(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    out.resize(static_cast<std::size_t>(size));
    // A short read counts as failure, so a truncated text never reaches the parser.
    ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  return ok;
}

// Without this, a comment between a key and its value would upset the pairing in LoadDict. Text
// nodes do count as content, and LoadDict refuses one where it expects a key.
bool IsSkippable(const XmlNode& n) {
  const XmlNodeType t = n.type();
  return t == XmlNodeType::Comment || t == XmlNodeType::ProcessingInstruction;
}

XmlNode FirstContentChild(const XmlNode& node) {
  XmlNode c = node.firstChild();
  while (c && IsSkippable(c)) c = c.nextSibling();
  return c;
}

XmlNode NextContentSibling(const XmlNode& node) {
  XmlNode c = node.nextSibling();
  while (c && IsSkippable(c)) c = c.nextSibling();
  return c;
}

}  // namespace

// ---- dates --------------------------------------------------------------------------------

PlistDate PlistNow() {
  // The clock's value is cut to whole 100 ns ticks, the unit in which dates are stored and
  // written.
  return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
}

PlistDate PlistMinDate() {
  // Year 1 is also the lowest that ParsePlistDate takes. The day number is -719162, and about
  // -6.2e17 ticks still fits 64 bits.
  return PlistDate(Ticks(DaysFromCivil(1, 1, 1) * 86400 * kTicksPerSecond));
}

std::string FormatPlistDate(PlistDate date) {
  const int64_t ticks = date.time_since_epoch().count();
  int64_t secs = ticks / kTicksPerSecond;
  int64_t frac = ticks % kTicksPerSecond;
  // C++ remainders take the sign of the dividend, so for instants before 1970 one second is
  // borrowed to keep the fraction in 0..9999999. Tick -1 becomes second -1 with fraction 9999999.
  if (frac < 0) frac += kTicksPerSecond, --secs;
  int64_t days = secs / 86400;
  int64_t sod = secs % 86400;
  // The same borrowing for days: second -1 becomes day -1 at 86399, so tick -1 is written
  // 1969-12-31T23:59:59.9999999Z.
  if (sod < 0) sod += 86400, --days;
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  char buf[48];
  // Always UTC with seven fraction digits, one per tick place, so ParsePlistDate gets the same
  // instant back for four-digit years.
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lldZ",
                static_cast<long long>(y), m, d, static_cast<long long>(sod / 3600),
                static_cast<long long>(sod / 60 % 60), static_cast<long long>(sod % 60),
                static_cast<long long>(frac));
  return buf;
}

// Takes a date alone, or a date with hours and minutes, then optional seconds, fraction and zone.
// The text is read first and the ranges are checked at the end; any mismatch gives nothing.
std::optional<PlistDate> ParsePlistDate(std::string_view text) {
  const std::string_view s = Trim(text);
  std::size_t i = 0;
  int year, month, day, hour = 0, minute = 0, second = 0;
  // The || chain stops at the first failure, so each bounds test protects the character read after
  // it.
  if (!ReadDigits(s, i, 4, year) || i >= s.size() || s[i++] != '-' || !ReadDigits(s, i, 2, month) ||
      i >= s.size() || s[i++] != '-' || !ReadDigits(s, i, 2, day))
    return std::nullopt;
  int64_t fracTicks = 0;
  bool hasZone = false;
  int64_t offsetSeconds = 0;
  if (i < s.size()) {
    if (s[i] != 'T' && s[i] != 't' && s[i] != ' ') return std::nullopt;
    ++i;
    if (!ReadDigits(s, i, 2, hour) || i >= s.size() || s[i++] != ':' ||
        !ReadDigits(s, i, 2, minute))
      return std::nullopt;
    if (i < s.size() && s[i] == ':') {
      ++i;
      if (!ReadDigits(s, i, 2, second)) return std::nullopt;
      if (i < s.size() && s[i] == '.') {
        ++i;
        // The tick value of the first fraction digit, 1000000. ".25" adds 2 * 1000000 and 5 *
        // 100000, making 2500000 ticks.
        int64_t scale = kTicksPerSecond / 10;
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
          fracTicks += (s[i] - '0') * scale;  // digits past the seventh are dropped
          // After seven digits integer division brings this to 0, so further digits add nothing.
          scale /= 10;
          ++i;
        }
        // A point with no digit after it is refused.
        if (i == start) return std::nullopt;
      }
    }
    if (i < s.size()) {
      if (s[i] == 'Z' || s[i] == 'z') {
        hasZone = true;
        ++i;
      } else if (s[i] == '+' || s[i] == '-') {
        const int sign = s[i] == '-' ? -1 : 1;
        ++i;
        int oh, om = 0;
        if (!ReadDigits(s, i, 2, oh)) return std::nullopt;
        // The colon is optional, so "+02", "+0200" and "+02:00" mean the same.
        if (i < s.size() && s[i] == ':') ++i;
        if (i < s.size() && !ReadDigits(s, i, 2, om)) return std::nullopt;
        hasZone = true;
        // The sign covers the minutes too: "-03:30" is -(3 * 3600 + 30 * 60) = -12600 seconds.
        offsetSeconds = sign * (oh * 3600 + om * 60);
      }
    }
    if (i != s.size()) return std::nullopt;
  }
  // February has 29 here; the leap-year test further down refuses the 29th in common years.
  static constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be tested before the day, because it indexes kDaysIn. Hour 24 and second 60 are
  // refused.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDaysIn[month - 1] || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  // Century years are leap only when divisible by 400: 2000-02-29 passes and 1900-02-29 does not.
  if (month == 2 && day == 29 && !((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
    return std::nullopt;
  // The clock reading counted as if it were UTC; the zone is taken off next.
  int64_t secs =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
      hour * 3600 + minute * 60 + second;
  // Local time minus its offset is UTC: 12:00+02:00 becomes 10:00Z. Without a zone the offset
  // depends on the instant being sought, so a first offset gives an estimate and the offset at
  // that estimate is applied. A date alone therefore means local midnight.
  if (hasZone) {
    secs -= offsetSeconds;
  } else {
    // A time without a zone is the device's local time; the offset is the one in force then.
    secs -= LocalOffsetAt(secs - LocalOffsetAt(secs));
  }
  return PlistDate(Ticks(secs * kTicksPerSecond + fracTicks));
}

// ---- values -------------------------------------------------------------------------------

PlistValue::PlistValue() : v(std::string()) {}
PlistValue::PlistValue(std::string s) : v(std::move(s)) {}
// A null pointer becomes the empty string. Without this overload a string literal would convert to
// bool, since that built-in conversion ranks ahead of the one to std::string.
PlistValue::PlistValue(const char* s) : v(std::string(s ? s : "")) {}
PlistValue::PlistValue(int32_t i) : v(i) {}
PlistValue::PlistValue(int16_t i) : v(i) {}
PlistValue::PlistValue(int64_t i) : v(i) {}
PlistValue::PlistValue(float f) : v(f) {}
PlistValue::PlistValue(double d) : v(d) {}
PlistValue::PlistValue(bool b) : v(b) {}
PlistValue::PlistValue(PlistDate d) : v(d) {}
PlistValue::PlistValue(GameEnginePropertyList dict) : v(Dict(std::move(dict))) {}
PlistValue::PlistValue(PlistArray array) : v(Array(std::move(array))) {}
PlistValue::PlistValue(const PlistValue&) = default;
PlistValue::PlistValue(PlistValue&&) noexcept = default;
PlistValue& PlistValue::operator=(const PlistValue&) = default;
PlistValue& PlistValue::operator=(PlistValue&&) noexcept = default;
PlistValue::~PlistValue() = default;

// Bool is left out, although AsNumber reads it as 1 or 0. For each kind accepted here AsNumber
// must return a value, because getBool uses the result unchecked.
bool PlistValue::isNumber() const {
  switch (kind()) {
    case Kind::Int32:
    case Kind::Int16:
    case Kind::Int64:
    case Kind::Float:
    case Kind::Double:
      return true;
    default:
      return false;
  }
}

// Null for other kinds. The pointer is not const even from a const value, so changes made through
// it reach the stored dictionary.
GameEnginePropertyList* PlistValue::asDict() const {
  const Dict* d = std::get_if<Dict>(&v);
  return d ? d->get() : nullptr;
}

PlistArray* PlistValue::asArray() const {
  const Array* a = std::get_if<Array>(&v);
  return a ? a->get() : nullptr;
}

// Both writers use this text for numbers and dates, so changing a format here changes the saved
// files as well as getString and the logs.
std::string PlistValue::ToString() const {
  switch (kind()) {
    case Kind::String:
      return std::get<std::string>(v);
    case Kind::Int32:
      return std::to_string(std::get<int32_t>(v));
    case Kind::Int16:
      return std::to_string(std::get<int16_t>(v));
    case Kind::Int64:
      return std::to_string(std::get<int64_t>(v));
    case Kind::Float:
      // Seven digits for a float and fifteen for a double keep decimal input as typed: 0.1 is
      // written "0.1", not with the digits of its binary approximation.
      return FormatReal(std::get<float>(v), 7);
    case Kind::Double:
      return FormatReal(std::get<double>(v), 15);
    case Kind::Bool:
      return std::get<bool>(v) ? "True" : "False";
    case Kind::Date:
      return FormatPlistDate(std::get<PlistDate>(v));
    case Kind::Dict: {
      // A form for logs, such as "{a => 1, b => x}"; the loaders do not read it, and getString
      // refuses dictionaries and arrays.
      std::string out = "{";
      bool first = true;
      for (const auto& e : asDict()->entries()) {
        out += (first ? "" : ", ") + e.key + " => " + e.value.ToString();
        first = false;
      }
      return out + "}";
    }
    case Kind::Array: {
      std::string out = "[";
      bool first = true;
      for (const PlistValue& e : *asArray()) {
        out += (first ? "" : ", ") + e.ToString();
        first = false;
      }
      return out + "]";
    }
  }
  return {};
}

// ---- document -----------------------------------------------------------------------------

GameEnginePropertyList::GameEnginePropertyList() = default;
GameEnginePropertyList::GameEnginePropertyList(const GameEnginePropertyList&) = default;
GameEnginePropertyList::GameEnginePropertyList(GameEnginePropertyList&&) noexcept = default;
GameEnginePropertyList& GameEnginePropertyList::operator=(const GameEnginePropertyList&) = default;
GameEnginePropertyList& GameEnginePropertyList::operator=(GameEnginePropertyList&&) noexcept =
    default;
GameEnginePropertyList::~GameEnginePropertyList() = default;

// An empty index means the list is short and is scanned; otherwise the index alone decides, so it
// must hold every entry. Either way ASCII case is ignored, and std::string::npos means absent.
std::size_t GameEnginePropertyList::FindIndex(std::string_view key) const {
  if (index_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (EqualsIgnoreCase(entries_[i].key, key)) return i;
    return std::string::npos;
  }
  auto it = index_.find(Fold(key));
  return it == index_.end() ? std::string::npos : it->second;
}

// The pointer leads into entries_ and is good only until an entry is added or removed.
GameEnginePropertyList::Entry* GameEnginePropertyList::Find(std::string_view key) {
  const std::size_t i = FindIndex(key);
  return i == std::string::npos ? nullptr : &entries_[i];
}

const GameEnginePropertyList::Entry* GameEnginePropertyList::Find(std::string_view key) const {
  const std::size_t i = FindIndex(key);
  return i == std::string::npos ? nullptr : &entries_[i];
}

// Leaves the index empty for up to kIndexFrom entries, which tells FindIndex to scan.
void GameEnginePropertyList::RebuildIndex() {
  index_.clear();
  if (entries_.size() <= kIndexFrom) return;
  index_.reserve(entries_.size() * 2);
  // Stores positions, not pointers, so the index stays right when entries_ reallocates.
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(Fold(entries_[i].key), i);
}

// Adds a key known to be absent.
void GameEnginePropertyList::Append(const std::string& key, PlistValue v) {
  entries_.push_back({key, std::move(v)});
  // An existing index gains just the new entry. The entry that takes the list past kIndexFrom
  // builds the index for the whole list, itself included.
  if (!index_.empty())
    index_.emplace(Fold(key), entries_.size() - 1);
  else if (entries_.size() > kIndexFrom)
    RebuildIndex();
}

// Replacing keeps the entry's position and the first spelling of its key: putting "volume" over
// "Volume" leaves "Volume" in the saved file.
void GameEnginePropertyList::Put(const std::string& key, PlistValue v) {
  if (Entry* e = Find(key)) {
    e->value = std::move(v);
    return;
  }
  Append(key, std::move(v));
}

void GameEnginePropertyList::Clear() {
  entries_.clear();
  index_.clear();
}

bool GameEnginePropertyList::Remove(const std::string& key) {
  const std::size_t pos = FindIndex(key);
  if (pos == std::string::npos) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
  // Erasing moves every later entry down by one, so the stored positions are out of date. The
  // rebuild also drops the index when the list has become short enough to scan.
  if (!index_.empty()) RebuildIndex();
  return true;
}

void GameEnginePropertyList::RemoveKeys(
    const std::function<bool(const GameEnginePropertyList&, const Entry&)>& predicate) {
  // Keys are collected first because erasing inside the loop would invalidate its iterators. It
  // also means the predicate sees the complete list on each call.
  std::vector<std::string> doomed;
  for (const Entry& e : entries_)
    if (predicate(*this, e)) doomed.push_back(e.key);
  for (const std::string& k : doomed) Remove(k);
}

// Merges where setValue replaces: dictionaries merge key by key, arrays are joined, other values
// are overwritten. The loaders store through here, so a key repeated in a file, or already present
// before LoadFromString, is merged by the same rules.
bool GameEnginePropertyList::AddKeyValueToDict(const std::string& key, PlistValue value) {
  // False here also makes LoadDict fail, so a file with an empty key and a value is refused.
  if (key.empty()) {
    Log::Error("GameEnginePropertyList: attempted to AddKeyValueToDict() with null objects.");
    return false;
  }
  Entry* present = Find(key);
  if (!present) {
    Append(key, std::move(value));
    return true;
  }
  PlistValue& old = present->value;
  // Kinds are compared exactly, so an Int32 over an Int64 counts as a mismatch and is replaced
  // with a warning. Past this test both values have the same kind, which makes the dereferences of
  // value.asDict() and value.asArray() below valid.
  if (old.kind() != value.kind()) {
    Log::Warning(
        "GameEnginePropertyList: value type mismatch for overlapping key (will replace old value "
        "with new "
        "one): " +
        value.ToString() + ", " + old.ToString() + ", " + key);
    old = std::move(value);
    return true;
  }
  if (GameEnginePropertyList* dict = old.asDict()) {
    for (Entry& e : value.asDict()->entries_) {
      // The value is copied, not moved, so the message below can still print it. If a nested key
      // fails, those merged before it stay.
      if (!dict->AddKeyValueToDict(e.key, e.value)) {
        Log::Error("GameEnginePropertyList: failed to add key value to dict: " + e.key + ", " +
                   e.value.ToString() + ", " + old.ToString());
        return false;
      }
    }
    return true;
  }
  if (PlistArray* array = old.asArray()) {
    // New elements go after the old: [1, 2] with [3] gives [1, 2, 3]. Duplicates are kept.
    for (PlistValue& e : *value.asArray()) array->push_back(std::move(e));
    return true;
  }
  old = std::move(value);
  return true;
}

void GameEnginePropertyList::Dump(int indent) const {
  // A negative indent is raised to 0, as it would otherwise turn into a huge size.
  const std::string pad(static_cast<std::size_t>(std::max(0, indent)), ' ');
  for (const Entry& e : entries_) {
    if (const GameEnginePropertyList* d = e.value.asDict()) {
      Log::Info(pad + "'" + e.key + "' => 'dict'");
      d->Dump(indent + 2);
    } else {
      Log::Info(pad + "'" + e.key + "' => '" + e.value.ToString() + "'");
    }
  }
}

// ---- lookup -------------------------------------------------------------------------------

const PlistValue* GameEnginePropertyList::GetValue(const std::string& key) const {
  // A slash always makes the key a path, so an entry whose own key contains one is not found
  // through the getters.
  if (key.find('/') != std::string::npos) return GetValueForPath(key, nullptr);
  const Entry* e = Find(key);
  return e ? &e->value : nullptr;
}

PlistValue* GameEnginePropertyList::GetValue(const std::string& key) {
  // Casting const away is sound because this overload runs only on a non-const list.
  return const_cast<PlistValue*>(static_cast<const GameEnginePropertyList*>(this)->GetValue(key));
}

const PlistValue* GameEnginePropertyList::GetValueForPath(const std::string& path,
                                                          const PlistValue* def) const {
  const GameEnginePropertyList* current = this;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    // For "a/b" the first round takes "a" from 0 to the slash at 1, and the second takes "b" from
    // 2 to the end. An empty part, as in "a//b", looks for the empty key, which the setters refuse
    // to store, so the walk ends with `def`.
    const std::string_view part = std::string_view(path).substr(
        start, slash == std::string::npos ? std::string::npos : slash - start);
    const Entry* e = current->Find(part);
    if (!e) return def;
    if (slash == std::string::npos) return &e->value;
    // An intermediate part must name a dictionary; anything else ends the walk with `def`.
    current = e->value.asDict();
    if (!current) return def;
    start = slash + 1;
  }
}

// Null both for a missing key and for a value of another kind, with no log entry. The dictionary
// still belongs to this list, so edits through the pointer change it.
GameEnginePropertyList* GameEnginePropertyList::getPropertyList(const std::string& key) const {
  const PlistValue* v = GetValue(key);
  return v ? v->asDict() : nullptr;
}

std::string GameEnginePropertyList::getString(const std::string& key,
                                              const std::string& def) const {
  const PlistValue* v = GetValue(key);
  if (!v) return def;
  // Every other kind has a plain text form: a stored true reads as "True" and the integer 5 as
  // "5".
  if (v->kind() == PlistValue::Kind::Dict || v->kind() == PlistValue::Kind::Array) {
    LogUnconvertible(key, *v, "a string");
    return def;
  }
  return v->ToString();
}

namespace {
template <class Real>
std::optional<int> RoundToInt(Real r) {
  // Must come before the range test: NaN compares false with both limits and would pass it.
  if (!std::isfinite(r)) return std::nullopt;
  // 2.5 gives 2 and 3.5 gives 4.
  const Real rounded = std::nearbyint(r);  // the default rounding mode: halves to even
  if (rounded < static_cast<Real>(std::numeric_limits<int>::min()) ||
      rounded > static_cast<Real>(std::numeric_limits<int>::max()))
    return std::nullopt;
  return static_cast<int>(rounded);
}

template <class Int>
std::optional<int> NarrowInt(Int i) {
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(i);
}

// Nothing for dates, dictionaries, arrays and text that is not a number. Large Int64 values may
// lose their last digits, since a double holds whole numbers exactly only up to 2^53.
std::optional<double> AsNumber(const PlistValue& v) {
  switch (v.kind()) {
    case PlistValue::Kind::Int32:
      return std::get<int32_t>(v.v);
    case PlistValue::Kind::Int16:
      return std::get<int16_t>(v.v);
    case PlistValue::Kind::Int64:
      return static_cast<double>(std::get<int64_t>(v.v));
    case PlistValue::Kind::Float:
      return std::get<float>(v.v);
    case PlistValue::Kind::Double:
      return std::get<double>(v.v);
    case PlistValue::Kind::Bool:
      return std::get<bool>(v.v) ? 1.0 : 0.0;
    case PlistValue::Kind::String:
      return ParseReal<double>(std::get<std::string>(v.v));
    default:
      return std::nullopt;
  }
}
}  // namespace

int GameEnginePropertyList::getInt(const std::string& key, int def) const {
  const PlistValue* v = GetValue(key);
  if (!v) return def;
  std::optional<int> r;
  switch (v->kind()) {
    case PlistValue::Kind::Int32:
      r = std::get<int32_t>(v->v);
      break;
    case PlistValue::Kind::Int16:
      r = std::get<int16_t>(v->v);
      break;
    case PlistValue::Kind::Int64:
      r = NarrowInt(std::get<int64_t>(v->v));
      break;
    case PlistValue::Kind::Float:
      r = RoundToInt(std::get<float>(v->v));
      break;
    case PlistValue::Kind::Double:
      r = RoundToInt(std::get<double>(v->v));
      break;
    case PlistValue::Kind::Bool:
      r = std::get<bool>(v->v) ? 1 : 0;
      break;
    case PlistValue::Kind::String:
      // Text must be a whole number, unlike a stored real: the string "3.7" gives the default, the
      // real 3.7 gives 4.
      r = ParseInteger<int>(std::get<std::string>(v->v));
      break;
    default:
      // Dates, dictionaries and arrays leave `r` empty and so end in the warning and the default.
      break;
  }
  if (!r) {
    LogUnconvertible(key, *v, "an integer");
    return def;
  }
  return *r;
}

float GameEnginePropertyList::getFloat(const std::string& key, float def) const {
  const PlistValue* v = GetValue(key);
  if (!v) return def;
  if (v->kind() == PlistValue::Kind::Float) return std::get<float>(v->v);
  if (v->kind() == PlistValue::Kind::String) {
    // Parsed directly as a float, since going through double would round twice. Text that is not a
    // number falls through to the warning below.
    if (std::optional<float> f = ParseReal<float>(std::get<std::string>(v->v))) return *f;
  } else if (std::optional<double> d = AsNumber(*v)) {
    return static_cast<float>(*d);
  }
  LogUnconvertible(key, *v, "a number");
  return def;
}

double GameEnginePropertyList::getDouble(const std::string& key, double def) const {
  const PlistValue* v = GetValue(key);
  if (!v) return def;
  if (std::optional<double> d = AsNumber(*v)) return *d;
  LogUnconvertible(key, *v, "a number");
  return def;
}

bool GameEnginePropertyList::getBool(const std::string& key, bool def) const {
  const PlistValue* v = GetValue(key);
  if (!v) return def;
  switch (v->kind()) {
    case PlistValue::Kind::String:
      // Only "yes", in any ASCII case, is true. All other text, "true" and "1" included, is false,
      // and the default is not used.
      return EqualsIgnoreCase(std::get<std::string>(v->v), "yes");
    case PlistValue::Kind::Bool:
      return std::get<bool>(v->v);
    default:
      // Any number but zero is true; NaN differs from zero, so it is true as well.
      if (v->isNumber()) return *AsNumber(*v) != 0.0;
      LogUnconvertible(key, *v, "a boolean");
      return def;
  }
}

PlistDate GameEnginePropertyList::getDate(const std::string& key, PlistDate def) const {
  const PlistValue* v = GetValue(key);
  if (!v) return def;
  if (v->kind() == PlistValue::Kind::Date) return std::get<PlistDate>(v->v);
  // A string holding a date is parsed on each call; the stored value keeps its kind.
  if (const std::string* s = v->asString())
    if (std::optional<PlistDate> d = ParsePlistDate(*s)) return *d;
  LogUnconvertible(key, *v, "a date");
  return def;
}

// ---- setters ------------------------------------------------------------------------------

const std::string& GameEnginePropertyList::setString(const std::string& key, const std::string& v) {
  setValue(key, PlistValue(v));
  // Find is used instead of GetValue so that a slash stays part of the key, as Put stored it. The
  // reference lasts only until the list or this value changes.
  return *Find(key)->value.asString();
}

bool GameEnginePropertyList::setBool(const std::string& key, bool v) {
  setValue(key, PlistValue(v));
  return v;
}

int GameEnginePropertyList::setInt(const std::string& key, int v) {
  setValue(key, PlistValue(static_cast<int32_t>(v)));
  return v;
}

double GameEnginePropertyList::setDouble(const std::string& key, double v) {
  setValue(key, PlistValue(v));
  return v;
}

float GameEnginePropertyList::setFloat(const std::string& key, float v) {
  setValue(key, PlistValue(v));
  return v;
}

PlistDate GameEnginePropertyList::setDate(const std::string& key, PlistDate date) {
  setValue(key, PlistValue(date));
  return date;
}

// Replaces whatever was there, dictionaries and arrays included, without merging. An empty key is
// logged and nothing is stored.
void GameEnginePropertyList::setValue(const std::string& key, PlistValue v) {
  if (key.empty()) {
    Log::Error("GameEnginePropertyList: attempted to AddKeyValueToDict() with null objects.");
    return;
  }
  Put(key, std::move(v));
}

int GameEnginePropertyList::addInt(const std::string& key, int v) {
  // The sum is made in 64 bits, so two ints cannot overflow it: 2147483647 + 1 is 2147483648 here
  // and is then limited to 2147483647.
  int64_t sum = v;
  // A missing key counts as 0. So does a value that does not convert, after getInt's warning; the
  // result then replaces it as an Int32.
  if (GetValue(key)) sum += getInt(key, 0);
  // Saturate instead of overflowing: a counter stuck at its maximum beats one turned negative.
  sum = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return setInt(key, static_cast<int>(sum));
}

// ---- reading ------------------------------------------------------------------------------

bool GameEnginePropertyList::LoadFromString(std::string_view text) {
  // Does not clear first, unlike LoadFromFile, so the text is merged into what the list already
  // holds.
  return LoadText(text, nullptr);
}

// `file` is used only in messages; null means the text came from memory.
bool GameEnginePropertyList::LoadText(std::string_view text, const std::string* file) {
  platform::XmlDocument doc;
  std::string error;
  if (!doc.Parse(text, error)) {
    Log::Warning("GameEnginePropertyList: failed to parse " +
                 (file ? "plist file " + *file : std::string("plist text")) + ": " + error);
    return false;
  }
  // The plist element is expected as the document's last top-level node, after the prolog.
  XmlNode plist = doc.root().lastChild();
  if (!plist || plist.type() != XmlNodeType::Element || plist.name() != "plist") {
    Log::Warning(
        file ? "GameEnginePropertyList: plist file missing <plist> nodes." + *file
             : std::string("GameEnginePropertyList: plist file missing <plist> nodes. (text)"));
    return false;
  }
  XmlNode dict = FirstContentChild(plist);
  if (!dict || dict.type() != XmlNodeType::Element || dict.name() != "dict") {
    Log::Warning(
        file ? "GameEnginePropertyList: missing root dict from plist file: " + *file
             : std::string("GameEnginePropertyList: missing root dict from plist from text"));
    return false;
  }
  return LoadDict(dict, 0);
}

bool GameEnginePropertyList::LoadFromFile(const std::string& file,
                                          const std::optional<std::string>& decryptKey) {
  // Cleared before anything can fail, so a failed load never leaves the earlier contents in place.
  Clear();
  std::string bytes;
  if (!ReadWholeFile(file, bytes) || bytes.empty()) return false;
  if (decryptKey) {
    // A wrong password can by chance leave a padding byte within 1..16. The garbled text then goes
    // on to the XML parser, so a parse error may also mean a wrong password.
    std::optional<std::string> plain = GameEngineCrypt::decrypt(bytes, *decryptKey);
    if (!plain) {
      Log::Info("GameEnginePropertyList: Can't decrypt file");
      return false;
    }
    bytes = std::move(*plain);
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    // The UTF-8 byte order mark is removed only from files read without a key; deciphered text
    // goes on as it is.
    bytes.erase(0, 3);
  }
  return LoadText(bytes, &file);
}

bool GameEnginePropertyList::LoadDictFromPlistNode(const XmlNode& node) {
  // The public node loaders start the depth at 0, so a subtree loaded by itself gets the full
  // kMaxDepth.
  return LoadDict(node, 0);
}

bool GameEnginePropertyList::LoadValueFromPlistNode(const XmlNode& node, ValueObject& value) {
  return LoadValue(node, value, 0);
}

bool GameEnginePropertyList::LoadArrayFromPlistNode(const XmlNode& node, PlistArray& array) {
  return LoadArray(node, array, 0);
}

// Adds to the list without clearing it. When a later pair fails, the pairs already read remain.
bool GameEnginePropertyList::LoadDict(const XmlNode& node, int depth) {
  if (!node) {
    Log::Warning("GameEnginePropertyList: attempted to load a null plist dict node.");
    return false;
  }
  if (node.name() != "dict") {
    Log::Warning("GameEnginePropertyList: attempted to load an dict from a non-array node type: " +
                 node.Describe() + ", " + std::string(node.name()));
    return false;
  }
  // Limits the recursion, so that deep nesting cannot exhaust the stack. Both LoadValue and the
  // container loaders add one, so the root is at depth 0, a dictionary inside it at 2 and one
  // inside that at 4.
  if (depth > kMaxDepth) {
    Log::Warning("GameEnginePropertyList: the plist being loaded nests deeper than " +
                 std::to_string(kMaxDepth) + " levels; refused.");
    return false;
  }
  // Children come in pairs (key, value); comments and processing instructions are not children.
  for (XmlNode k = FirstContentChild(node); k; k = NextContentSibling(k)) {
    XmlNode v = NextContentSibling(k);
    if (!v) break;  // a last key without a value is ignored
    if (k.type() != XmlNodeType::Element || k.name() != "key") {
      Log::Warning("GameEnginePropertyList: the plist being loaded may be corrupt.");
      return false;
    }
    const std::string key = k.text();
    ValueObject value;
    if (!LoadValue(v, value, depth + 1)) {
      Log::Warning("GameEnginePropertyList: did not load plist value correctly for key in node: " +
                   key + ", " + node.Describe());
      return false;
    }
    // LoadValue sets `val` whenever it returns true, which is what makes the dereference valid.
    if (!AddKeyValueToDict(key, std::move(*value.val))) {
      Log::Warning(
          "GameEnginePropertyList: failed to add key value to dict when loading plist from dict");
      return false;
    }
    // Moves onto the value, so the loop's own step lands on the next key. Without it the value
    // would be taken for a key.
    k = v;
  }
  return true;
}

bool GameEnginePropertyList::LoadValue(const XmlNode& node, ValueObject& value, int depth) {
  if (!node) {
    Log::Warning("GameEnginePropertyList: attempted to load a null plist value node.");
    return false;
  }
  // Text and other non-element nodes get an empty name and so end in the refusal at the bottom.
  const std::string_view name =
      node.type() == XmlNodeType::Element ? node.name() : std::string_view();
  // The content of a data element is kept as its text, without decoding the Base64, and is written
  // back as a string element.
  if (name == "string" || name == "data") {
    value.val = PlistValue(node.text());
  } else if (name == "integer") {
    // Loaded integers are always Int32, so an Int16 that was saved comes back as Int32. Text
    // outside the 32-bit range fails the whole load.
    std::optional<int32_t> i = ParseInteger<int32_t>(node.text());
    if (!i) {
      Log::Warning("GameEnginePropertyList: not an integer: '" + node.text() + "'");
      return false;
    }
    value.val = PlistValue(*i);
  } else if (name == "real") {
    // Loaded reals are always Float, whichever kind was saved.
    std::optional<float> f = ParseReal<float>(node.text());
    if (!f) {
      Log::Warning("GameEnginePropertyList: not a real number: '" + node.text() + "'");
      return false;
    }
    value.val = PlistValue(*f);
  } else if (name == "date") {
    std::optional<PlistDate> d = ParsePlistDate(node.text());
    if (!d) {
      Log::Warning("GameEnginePropertyList: not a date: '" + node.text() + "'");
      return false;
    }
    value.val = PlistValue(*d);
  } else if (name == "true" || name == "false") {
    value.val = PlistValue(name == "true");
  } else if (name == "dict") {
    // Filled separately and handed over only once complete, so a failure inside leaves `value`
    // unset.
    GameEnginePropertyList dict;
    if (!dict.LoadDict(node, depth + 1)) return false;
    value.val = PlistValue(std::move(dict));
  } else if (name == "array") {
    PlistArray array;
    if (!LoadArray(node, array, depth + 1)) return false;
    value.val = PlistValue(std::move(array));
  } else {
    Log::Warning("GameEnginePropertyList: attempted to load a value from a non value type node: " +
                 node.Describe() + ", " + std::string(name));
    return false;
  }
  return true;
}

// Elements are appended to `array`, and those read before a failure stay in it.
bool GameEnginePropertyList::LoadArray(const XmlNode& node, PlistArray& array, int depth) {
  if (!node) {
    Log::Warning("GameEnginePropertyList: attempted to load a null plist array node.");
    return false;
  }
  if (node.name() != "array") {
    Log::Warning("GameEnginePropertyList: attempted to load an array from a non-array node type: " +
                 node.Describe() + ", " + std::string(node.name()));
    return false;
  }
  if (depth > kMaxDepth) {
    Log::Warning("GameEnginePropertyList: the plist being loaded nests deeper than " +
                 std::to_string(kMaxDepth) + " levels; refused.");
    return false;
  }
  for (XmlNode c = FirstContentChild(node); c; c = NextContentSibling(c)) {
    ValueObject v;
    if (!LoadValue(c, v, depth + 1)) return false;
    array.push_back(std::move(*v.val));
  }
  return true;
}

// ---- writing ------------------------------------------------------------------------------

bool GameEnginePropertyList::SaveDictToPlistNode(XmlNode& node) const {
  if (!node) {
    Log::Warning("GameEnginePropertyList: attempted to save a null plist dict node.");
    return false;
  }
  for (const Entry& e : entries_) {
    XmlNode key = node.AppendElement("key");
    bool changed = false;
    key.AppendText(XmlSafeText(e.key, changed));
    if (changed)
      Log::Warning(
          "GameEnginePropertyList: key with characters XML cannot hold written with U+FFFD: " +
          e.key);
    if (!SaveValueToPlistNode(node, e.value)) {
      Log::Warning("GameEnginePropertyList: failed to save value to plist node: " + e.key);
      return false;
    }
  }
  return true;
}

// Builds under `node` what WriteValue writes as text, so a change to the form of any kind belongs
// in both.
bool GameEnginePropertyList::SaveValueToPlistNode(XmlNode& node, const PlistValue& value) {
  using Kind = PlistValue::Kind;
  switch (value.kind()) {
    case Kind::String: {
      bool changed = false;
      XmlNode s = node.AppendElement("string");
      s.AppendText(XmlSafeText(std::get<std::string>(value.v), changed));
      if (changed)
        Log::Warning(
            "GameEnginePropertyList: a string with characters XML cannot hold was written with "
            "U+FFFD");
      return bool(s);
    }
    case Kind::Int32:
    case Kind::Int16:
    case Kind::Int64: {
      XmlNode i = node.AppendElement("integer");
      i.AppendText(value.ToString());
      return bool(i);
    }
    case Kind::Float:
    case Kind::Double: {
      XmlNode r = node.AppendElement("real");
      r.AppendText(value.ToString());
      return bool(r);
    }
    case Kind::Bool:
      // The element's name is the value, so it carries no text.
      return bool(node.AppendElement(std::get<bool>(value.v) ? "true" : "false"));
    case Kind::Date: {
      XmlNode d = node.AppendElement("date");
      d.AppendText(value.ToString());
      return bool(d);
    }
    case Kind::Dict: {
      XmlNode d = node.AppendElement("dict");
      return value.asDict()->SaveDictToPlistNode(d);
    }
    case Kind::Array: {
      XmlNode a = node.AppendElement("array");
      return SaveArrayToPlistNode(a, *value.asArray());
    }
  }
  return false;
}

bool GameEnginePropertyList::SaveArrayToPlistNode(XmlNode& node, const PlistArray& array) {
  if (!node) return false;
  for (const PlistValue& v : array)
    if (!SaveValueToPlistNode(node, v)) return false;
  return true;
}

namespace {

// Appends `text` as XML character data: "&", "<" and ">" escaped, a carriage return as a
// character reference (a reader would turn a raw one into a line feed), and what XML 1.0
// cannot carry replaced (see XmlSafeText). `changed` reports a replacement.
void AppendEscaped(std::string& out, const std::string& text, bool& changed) {
  // Most text needs no repair, so a quick scan avoids the UTF-8 check and a copy. Any byte from
  // 0x80 up, or a control character other than tab and line feed, takes the slower way.
  bool plain = true;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || (u < 0x20 && c != '\t' && c != '\n')) {
      plain = false;
      break;
    }
  }
  // `changed` is written only on the slower way, so callers must set it to false beforehand.
  const std::string safe = plain ? std::string() : XmlSafeText(text, changed);
  const std::string& t = plain ? text : safe;
  for (char c : t) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      // XML does not allow "]]>" inside character data; escaping each ">" rules it out.
      case '>':
        out += "&gt;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
}

// Declared ahead because WriteDict and WriteValue call each other for nested values.
void WriteValue(std::string& out, const PlistValue& value);

void WriteDict(std::string& out, const GameEnginePropertyList& dict) {
  out += "<dict>";
  // Entries are written in stored order, so a file that is loaded and saved keeps the order of its
  // keys.
  for (const GameEnginePropertyList::Entry& e : dict.entries()) {
    out += "<key>";
    bool changed = false;
    AppendEscaped(out, e.key, changed);
    if (changed)
      Log::Warning(
          "GameEnginePropertyList: a key with characters XML cannot hold was written with U+FFFD");
    out += "</key>";
    WriteValue(out, e.value);
  }
  out += "</dict>";
}

void WriteValue(std::string& out, const PlistValue& value) {
  using Kind = PlistValue::Kind;
  switch (value.kind()) {
    case Kind::String: {
      const std::string& s = std::get<std::string>(value.v);
      // Empty strings and arrays use the short form, while an empty dictionary is written as an
      // opening and a closing tag. XML gives both forms the same meaning.
      if (s.empty()) {
        out += "<string/>";
        return;
      }
      out += "<string>";
      bool changed = false;
      AppendEscaped(out, s, changed);
      if (changed)
        Log::Warning(
            "GameEnginePropertyList: a string with characters XML cannot hold was written with "
            "U+FFFD");
      out += "</string>";
      return;
    }
    case Kind::Int32:
    case Kind::Int16:
    case Kind::Int64:
      // Numbers and dates need no escaping: their text has only digits, letters, signs, points and
      // colons.
      out += "<integer>" + value.ToString() + "</integer>";
      return;
    case Kind::Float:
    case Kind::Double:
      out += "<real>" + value.ToString() + "</real>";
      return;
    case Kind::Bool:
      out += std::get<bool>(value.v) ? "<true/>" : "<false/>";
      return;
    case Kind::Date:
      out += "<date>" + value.ToString() + "</date>";
      return;
    case Kind::Dict:
      WriteDict(out, *value.asDict());
      return;
    case Kind::Array: {
      const PlistArray& a = *value.asArray();
      if (a.empty()) {
        out += "<array/>";
        return;
      }
      out += "<array>";
      for (const PlistValue& v : a) WriteValue(out, v);
      out += "</array>";
      return;
    }
  }
}

}  // namespace

// Written straight into text rather than through an XML tree (the node writers above build
// the same document as a tree); several times faster for the settings file.
std::optional<std::string> GameEnginePropertyList::SaveToString() const {
  std::string out;
  // Only a starting capacity to save early reallocations; longer text grows as needed.
  out.reserve(4096);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE ";
  out += kDoctype;
  out += "><plist version=\"1.0\">";
  WriteDict(out, *this);
  out += "</plist>";
  return out;
}

bool GameEnginePropertyList::SaveToFile(const std::string& file,
                                        const std::optional<std::string>& encryptKey) const {
  std::optional<std::string> text = SaveToString();
  if (!text) return false;
  if (encryptKey) {
    // The key must be the one later given to LoadFromFile. When its length is refused the function
    // returns before the write, so a file already there is left as it was.
    std::optional<std::string> cipher = GameEngineCrypt::encrypt(*text, *encryptKey);
    if (!cipher) {
      Log::Warning("GameEnginePropertyList: cannot encipher " + file +
                   " (the key must be 16, 24 or 32 bytes)");
      return false;
    }
    text = std::move(cipher);
  }
  return GameEngineStorage::WriteToFileAtomically(file, *text);
}

}  // namespace kickabout
