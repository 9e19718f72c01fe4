#pragma once
// A nested, typed key-value document stored as Apple property-list 1.0 XML: the settings file
// (GameEngineStorage) and the remote configuration are held in one each.
//
//     GameEnginePropertyList doc;
//     doc.LoadFromFile(path, key);                        // false: missing, unreadable, not a
//     plist bool free = doc.getBool("Pricing/AppIsFreeOnAppStore", false);  // paths use "/"
//     doc.setInt("GraphicsQuality", 2);
//     doc.SaveToFile(path, key);                          // atomic; enciphered when key is given
//
// Keys are compared without regard to letter case (ASCII letters) and keep the spelling of
// their first insertion. Getters never fail: a missing key gives the default, and so does a
// value that cannot be converted (logged). Loading merges into what is present (see
// AddKeyValueToDict). Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {
class XmlNode;
}  // namespace platform

namespace kickabout {

/// A point in time with the 100-nanosecond resolution of the files' seven fractional digits,
/// counted on the system clock (UTC). Its range covers the years 1 to 9999.
using PlistDate = std::chrono::time_point<std::chrono::system_clock,
                                          std::chrono::duration<int64_t, std::ratio<1, 10000000>>>;

/// The current wall-clock time as a PlistDate.
PlistDate PlistNow();
/// 0001-01-01T00:00:00Z, the earliest representable date; used where a date is absent.
PlistDate PlistMinDate();
/// ISO 8601 in UTC with seven fractional digits and "Z": "2024-05-01T10:00:00.0000000Z".
std::string FormatPlistDate(PlistDate date);
/// Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.f…]]" with "Z", a "+hh:mm"/"-hh:mm" offset, or
/// no zone (local time). Surrounding white space is allowed. Nothing when it does not parse.
std::optional<PlistDate> ParsePlistDate(std::string_view text);

class GameEnginePropertyList;
struct PlistValue;
using PlistArray = std::vector<PlistValue>;

/// A heap-held value with value semantics (copies are deep); lets the value type nest.
template <class T>
class PlistBox {
 public:
  PlistBox() : p_(std::make_unique<T>()) {}
  explicit PlistBox(T v) : p_(std::make_unique<T>(std::move(v))) {}
  PlistBox(const PlistBox& o) : p_(std::make_unique<T>(*o.p_)) {}
  PlistBox(PlistBox&&) noexcept = default;
  PlistBox& operator=(const PlistBox& o) {
    if (this != &o) p_ = std::make_unique<T>(*o.p_);
    return *this;
  }
  PlistBox& operator=(PlistBox&&) noexcept = default;
  ~PlistBox() = default;
  T& operator*() const { return *p_; }
  T* operator->() const { return p_.get(); }
  T* get() const { return p_.get(); }

 private:
  std::unique_ptr<T> p_;
};

/// One value of a document. The kinds differ by exact type: a 32-bit float and a 64-bit double
/// are different kinds, as are the three integer widths (for the merge rule).
struct PlistValue {
  enum class Kind { String, Int32, Int16, Int64, Float, Double, Bool, Date, Dict, Array };
  using Dict = PlistBox<GameEnginePropertyList>;
  using Array = PlistBox<PlistArray>;
  using Storage = std::variant<std::string, int32_t, int16_t, int64_t, float, double, bool,
                               PlistDate, Dict, Array>;

  Storage v;

  PlistValue();
  PlistValue(std::string s);
  PlistValue(const char* s);
  PlistValue(int32_t i);
  PlistValue(int16_t i);
  PlistValue(int64_t i);
  PlistValue(float f);
  PlistValue(double d);
  PlistValue(bool b);
  PlistValue(PlistDate d);
  PlistValue(GameEnginePropertyList dict);
  PlistValue(PlistArray array);
  PlistValue(const PlistValue&);
  PlistValue(PlistValue&&) noexcept;
  PlistValue& operator=(const PlistValue&);
  PlistValue& operator=(PlistValue&&) noexcept;
  ~PlistValue();

  Kind kind() const { return static_cast<Kind>(v.index()); }
  bool isNumber() const;
  /// nullptr unless the value is of that kind.
  const std::string* asString() const { return std::get_if<std::string>(&v); }
  GameEnginePropertyList* asDict() const;
  PlistArray* asArray() const;

  /// The value's text form, as getString gives it and log lines show it: numbers in invariant
  /// form, booleans "True"/"False", dates ISO 8601, containers as "{key => value, ...}" and
  /// "[a, b]".
  std::string ToString() const;
};

/// What a node reader hands back to its caller.
struct ValueObject {
  std::optional<PlistValue> val;
};

class GameEnginePropertyList {
 public:
  struct Entry {
    std::string key;  // spelling of the first insertion
    PlistValue value;
  };

  GameEnginePropertyList();
  GameEnginePropertyList(const GameEnginePropertyList&);
  GameEnginePropertyList(GameEnginePropertyList&&) noexcept;
  GameEnginePropertyList& operator=(const GameEnginePropertyList&);
  GameEnginePropertyList& operator=(GameEnginePropertyList&&) noexcept;
  ~GameEnginePropertyList();

  // ---- loading and saving

  /// Parses property-list XML and merges its entries into this document (not cleared first).
  /// False, with a log line, when the text is not XML or not a property list; entries read
  /// before the failure stay.
  [[nodiscard]] bool LoadFromString(std::string_view text);
  /// Clears the document, then reads `file`: ciphertext when `decryptKey` is given, else UTF-8
  /// text (a byte-order mark is skipped). False without a log line when the file is missing or
  /// empty; "GameEnginePropertyList: Can't decrypt file" when deciphering fails.
  [[nodiscard]] bool LoadFromFile(const std::string& file,
                                  const std::optional<std::string>& decryptKey = {});
  /// Writes the document to `file` atomically (see GameEngineStorage::WriteToFileAtomically),
  /// enciphered when `encryptKey` is given. False when the document cannot be built, enciphered
  /// or written; the old file is then untouched.
  [[nodiscard]] bool SaveToFile(const std::string& file,
                                const std::optional<std::string>& encryptKey = {}) const;
  /// The document as property-list XML text (one line, UTF-8); what SaveToFile writes before
  /// enciphering. Nothing when a value cannot be written.
  std::optional<std::string> SaveToString() const;

  // Recursive steps of reading and writing; each logs and returns false on failure.
  bool LoadDictFromPlistNode(const platform::XmlNode& node);
  bool LoadValueFromPlistNode(const platform::XmlNode& node, ValueObject& value);
  bool LoadArrayFromPlistNode(const platform::XmlNode& node, PlistArray& array);
  bool SaveDictToPlistNode(platform::XmlNode& node) const;
  static bool SaveValueToPlistNode(platform::XmlNode& node, const PlistValue& value);
  static bool SaveArrayToPlistNode(platform::XmlNode& node, const PlistArray& array);

  /// Inserts or merges one entry: a new key is added; a value of another kind replaces the old
  /// one (with a warning); two dictionaries merge key by key; two arrays concatenate; otherwise
  /// the new value replaces the old. False for an empty key.
  bool AddKeyValueToDict(const std::string& key, PlistValue value);

  /// Logs every entry as indent spaces + "'key' => 'value'", nested dictionaries indented by 2.
  void Dump(int indent = 0) const;
  /// Removes every entry for which predicate(document, entry) is true.
  void RemoveKeys(
      const std::function<bool(const GameEnginePropertyList&, const Entry&)>& predicate);
  /// Removes one key; true when it was present.
  bool Remove(const std::string& key);
  void Clear();

  // ---- lookup

  /// With a "/" in `key`, the path lookup; otherwise the entry of that key. nullptr when absent.
  const PlistValue* GetValue(const std::string& key) const;
  PlistValue* GetValue(const std::string& key);
  /// Walks "a/b/c" through nested dictionaries; `def` when a part is absent.
  const PlistValue* GetValueForPath(const std::string& path, const PlistValue* def = nullptr) const;
  /// The nested dictionary under `key` (path allowed), or nullptr when absent or not one.
  GameEnginePropertyList* getPropertyList(const std::string& key) const;
  bool ContainsKey(const std::string& key) const { return GetValue(key) != nullptr; }

  // Typed getters: `def` when the key is absent, and (logged) when the value cannot be
  // converted.
  /// A string unchanged; numbers in invariant text; booleans "True"/"False"; dates ISO 8601.
  std::string getString(const std::string& key, const std::string& def = "") const;
  /// Reals round to nearest, halves to even; booleans 1/0; strings parsed as integers.
  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0.0f) const;
  double getDouble(const std::string& key, double def = 0.0) const;
  /// Strings: true only for "yes" in any letter case; numbers: non-zero.
  bool getBool(const std::string& key, bool def = false) const;
  PlistDate getDate(const std::string& key, PlistDate def = PlistMinDate()) const;

  // Setters replace any entry of the key (keeping its first spelling) and return the value.
  const std::string& setString(const std::string& key, const std::string& v);
  bool setBool(const std::string& key, bool v);
  int setInt(const std::string& key, int v);
  double setDouble(const std::string& key, double v);
  float setFloat(const std::string& key, float v);
  PlistDate setDate(const std::string& key, PlistDate date);
  /// Stores any value under the key, replacing the old one.
  void setValue(const std::string& key, PlistValue v);
  /// Adds `v` to the integer under `key` (or stores `v` when absent); returns the stored value.
  int addInt(const std::string& key, int v);

  // ---- entries

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  /// Entries in insertion order (callers must not depend on the order).
  const std::vector<Entry>& entries() const { return entries_; }

  /// Deepest nesting of dictionaries and arrays a loaded document may have; deeper ones are
  /// refused so a hostile file cannot exhaust the stack.
  static constexpr int kMaxDepth = 256;

 private:
  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;
  std::size_t FindIndex(std::string_view key) const;
  void Append(const std::string& key, PlistValue v);
  void RebuildIndex();
  void Put(const std::string& key, PlistValue v);
  bool LoadDict(const platform::XmlNode& node, int depth);
  bool LoadValue(const platform::XmlNode& node, ValueObject& value, int depth);
  bool LoadArray(const platform::XmlNode& node, PlistArray& array, int depth);
  bool LoadText(std::string_view text, const std::string* file);

  std::vector<Entry> entries_;
  // Folded key -> position in entries_. Small dictionaries (most of a settings file) are
  // searched linearly and have no index; it is built once they grow past kIndexFrom entries.
  static constexpr std::size_t kIndexFrom = 16;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace kickabout
