#pragma once
// Typed look-up in a string-keyed dictionary of loosely typed values (decoded documents,
// event parameters). A value of another type is converted by the usual number/text rules.
#include <map>
#include <string>
#include <variant>

namespace kickabout {

using DictionaryValue = std::variant<std::monostate, bool, int, long long, float, double, std::string>;
using ObjectDictionary = std::map<std::string, DictionaryValue>;

class GameEngineDictionaryExtensions {
 public:
  /// False with the default value when the dictionary is missing, lacks the key, or the value
  /// cannot be converted. T is one of bool, int, long long, float, double, std::string.
  template <class T>
  static bool TryGetValue(const ObjectDictionary* dict, const std::string& key, T& value);
};

namespace detail {
bool ConvertDictionaryValue(const DictionaryValue& v, bool& out);
bool ConvertDictionaryValue(const DictionaryValue& v, int& out);
bool ConvertDictionaryValue(const DictionaryValue& v, long long& out);
bool ConvertDictionaryValue(const DictionaryValue& v, float& out);
bool ConvertDictionaryValue(const DictionaryValue& v, double& out);
bool ConvertDictionaryValue(const DictionaryValue& v, std::string& out);
}  // namespace detail

template <class T>
bool GameEngineDictionaryExtensions::TryGetValue(const ObjectDictionary* dict, const std::string& key, T& value) {
  value = T{};
  if (!dict) return false;
  auto it = dict->find(key);
  if (it == dict->end()) return false;
  if (auto* exact = std::get_if<T>(&it->second)) {
    value = *exact;
    return true;
  }
  T converted{};
  if (!detail::ConvertDictionaryValue(it->second, converted)) return false;
  value = converted;
  return true;
}

}  // namespace kickabout
