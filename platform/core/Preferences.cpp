#include "platform/core/Preferences.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {
namespace {
struct PrefState {
  std::string file;  // the file the values below belong to
  nlohmann::json values = nlohmann::json::object();
};
PrefState& P() {
  static PrefState s;
  return s;
}
std::string FilePath() { return Paths::persistentDataPath() + "/preferences.json"; }

void LoadFrom(const std::string& file) {
  auto& s = P();
  s.file = file;
  s.values = nlohmann::json::object();
  std::string text;
  if (!ReadFile(file, text)) return;  // no file yet: empty preferences
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("Preferences: '" + file + "' is not a JSON object; starting with empty preferences");
    return;
  }
  s.values = std::move(parsed);
}

nlohmann::json& Values() {
  std::string file = FilePath();
  if (P().file != file) LoadFrom(file);
  return P().values;
}
}  // namespace

void Preferences::SetInt(const std::string& key, int value) { Values()[key] = value; }
int Preferences::GetInt(const std::string& key, int defaultValue) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end() || !it->is_number()) return defaultValue;
  return it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}
void Preferences::SetFloat(const std::string& key, float value) { Values()[key] = value; }
float Preferences::GetFloat(const std::string& key, float defaultValue) {
  auto& v = Values();
  auto it = v.find(key);
  return it != v.end() && it->is_number() ? it->get<float>() : defaultValue;
}
void Preferences::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }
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
  if (!WriteFileAtomic(P().file, v.dump(2) + "\n")) {
    Log::Error("Preferences: failed to save '" + P().file + "'");
    return false;
  }
  return true;
}

void Preferences::Reload() { LoadFrom(FilePath()); }

}  // namespace platform
