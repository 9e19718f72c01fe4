#include "game/progress/SaveSystem.h"

#include <charconv>

#include "platform/core/Log.h"

namespace kickabout {

SaveSystem::State& SaveSystem::state() {
  static State s;
  return s;
}

void SaveSystem::Initialize(const std::string& fileName) {
  State& s = state();
  if (s.loaded) return;
  s.file = fileName.empty() ? kFileNameStandard : fileName;
  s.loaded = true;
}

bool SaveSystem::loaded() { return state().loaded; }
const std::string& SaveSystem::file() { return state().file; }

void SaveSystem::SetText(const std::string& name, std::string value) {
  if (name.empty()) return;
  for (auto& [k, v] : state().items)
    if (k == name) {
      v = std::move(value);
      return;
    }
  state().items.emplace_back(name, std::move(value));
}

void SaveSystem::SetInt(const std::string& name, int value) { SetText(name, std::to_string(value)); }
void SaveSystem::SetBool(const std::string& name, bool value) { SetText(name, value ? "1" : "0"); }

int SaveSystem::GetInt(const std::string& name, int defaultValue) {
  if (name.empty()) return defaultValue;
  for (const auto& [k, v] : state().items)
    if (k == name) {
      int out = 0;
      auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
      return (ec == std::errc() && ptr == v.data() + v.size()) ? out : 0;
    }
  return defaultValue;
}

bool SaveSystem::GetBool(const std::string& name) {
  if (name.empty()) return false;
  for (const auto& [k, v] : state().items)
    if (k == name) return v == "1";
  return false;
}

bool SaveSystem::HasKey(const std::string& name) {
  for (const auto& [k, v] : state().items)
    if (k == name) return true;
  return false;
}

void SaveSystem::Delete(const std::string& name) {
  auto& items = state().items;
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->first == name) {
      items.erase(it);
      return;
    }
}

void SaveSystem::SaveToDisk() {
  if (state().items.empty()) return;
  ++state().saves;
}

int SaveSystem::saveCount() { return state().saves; }

void SaveSystem::Clear() { state() = State{}; }

}  // namespace kickabout
