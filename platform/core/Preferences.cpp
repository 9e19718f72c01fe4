#include "platform/core/Preferences.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/NumberField.h"
#include "platform/core/Paths.h"

namespace platform {
namespace {
struct PrefState {
  std::string file;  // the file the values below belong to
  nlohmann::json values = nlohmann::json::object();
  // The file could not be read and could not be moved aside either: saving over it would lose
  // what it holds, so saves are refused until the file is dealt with.
  bool protectFile = false;
  std::set<std::string> reported;  // keys whose bad value was already logged
};
PrefState& P() {
  static PrefState s;
  return s;
}
std::string FilePath() { return Paths::persistentDataPath() + "/preferences.json"; }

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
  return buf;
}

// Renames an unreadable file to "<file>.unreadable-<UTC time>[-n]", never over an earlier one.
// Returns the new name, or "" when it could not be moved.
std::string MoveAside(const std::string& file) {
  std::error_code ec;
  std::string target = file + ".unreadable-" + Stamp();
  for (int n = 2; std::filesystem::exists(target, ec) && n < 100; ++n)
    target = file + ".unreadable-" + Stamp() + "-" + std::to_string(n);
  std::filesystem::rename(file, target, ec);
  return ec ? std::string() : target;
}

void LoadFrom(const std::string& file) {
  auto& s = P();
  s.file = file;
  s.values = nlohmann::json::object();
  s.protectFile = false;
  s.reported.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;  // no file yet: empty preferences
  std::string error;
  auto parsed = JsonFile::Read(file, &error, JsonLimits::Stored());
  if (parsed && parsed->is_object()) {
    s.values = std::move(*parsed);
    return;
  }
  if (parsed) error = file + ": expected a JSON object of keys and values";
  // Keep the player's file for inspection before a save replaces it.
  const std::string aside = MoveAside(file);
  if (!aside.empty()) {
    Log::Error("Preferences: " + error + "; kept it as '" + aside +
               "' and starting with empty preferences");
  } else {
    s.protectFile = true;
    Log::Error("Preferences: " + error +
               "; it could not be moved aside, so it is left as it is and "
               "preferences are not saved over it");
  }
}

nlohmann::json& Values() {
  std::string file = FilePath();
  if (P().file != file) LoadFrom(file);
  return P().values;
}

void ReportOnce(const std::string& key, const std::string& why) {
  if (P().reported.insert(key).second)
    Log::Warning("Preferences: '" + P().file + "': /" + key + ": " + why + "; using the default");
}
}  // namespace

void Preferences::SetInt(const std::string& key, int value) { Values()[key] = value; }
int Preferences::GetInt(const std::string& key, int defaultValue) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end() || !it->is_number()) return defaultValue;
  if (it->is_number_float()) {
    // Stored fractions are cut toward zero, as ever; only values no int can hold are refused.
    const double d = it->get<double>();
    if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<int>::min()) ||
        d >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0) {
      ReportOnce(key, "number does not fit an int");
      return defaultValue;
    }
    return static_cast<int>(d);
  }
  int out = defaultValue;
  std::string why;
  if (!NumberField::ToInt(*it, out, why)) {
    ReportOnce(key, why);
    return defaultValue;
  }
  return out;
}
int Preferences::IncrementInt(const std::string& key, int delta, int defaultValue) {
  const int value = SaturatingAdd(GetInt(key, defaultValue), delta);
  SetInt(key, value);
  return value;
}
void Preferences::SetFloat(const std::string& key, float value) { Values()[key] = value; }
float Preferences::GetFloat(const std::string& key, float defaultValue) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end() || !it->is_number()) return defaultValue;
  float out = defaultValue;
  std::string why;
  if (!NumberField::ToFloat(*it, out, why)) {
    ReportOnce(key, why);
    return defaultValue;
  }
  return out;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
  Values()[key] = value;
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  auto& v = Values();
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}
bool Preferences::HasKey(const std::string& key) { return Values().contains(key); }
void Preferences::DeleteKey(const std::string& key) { Values().erase(key); }
void Preferences::DeleteAll() { Values() = nlohmann::json::object(); }

bool Preferences::Save() {
  auto& v = Values();
  if (P().protectFile) {
    Log::Error("Preferences: not saving over the unreadable '" + P().file + "'");
    return false;
  }
  // Texts that are not valid UTF-8 are written with replacement characters instead of failing.
  const std::string text = v.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!WriteFileAtomic(P().file, text)) {
    Log::Error("Preferences: failed to save '" + P().file + "'");
    return false;
  }
  return true;
}

void Preferences::Reload() { LoadFrom(FilePath()); }

}  // namespace platform
