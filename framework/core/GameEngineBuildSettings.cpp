/*
 * Loads the build settings in two steps: the settings resource first, then each configuration file
 * it lists. Both go through ReadRecord, which fills a record from a JSON resource, and the records
 * that could be read form the list searched by the name look-up.
 */
#include "framework/core/GameEngineBuildSettings.h"

#include "framework/core/Platform.h"

namespace kickabout {

// The result points into `configurations`, so it must not be used after that list changes or the
// settings object is gone.
const GameEngineBuildConfiguration* GameEngineBuildSettings::GetActiveConfiguration() const {
  for (const auto& c : configurations)
    if (c.configurationName == activeConfigurationName) return &c;
  return nullptr;
}

namespace {
template <class T>
bool ReadRecord(const std::string& name, T& out) {
  std::optional<std::string> text = Resources::LoadText(name);
  if (!text) return false;  // Resources reported it
  Json doc = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("GameEngineBuildSettings: " + name + " is not a valid JSON object");
    return false;
  }
  LoadContext ctx(name);
  // A bad field is reported with its path and keeps its default; the rest still counts.
  (void)FieldCodec<T>::Read(out, doc, ctx, "");
  return true;
}
}  // namespace

std::optional<GameEngineBuildSettings> GameEngineBuildSettings::Load() {
  GameEngineBuildSettings settings;
  if (!ReadRecord(kResourceName, settings)) return std::nullopt;
  for (const std::string& file : settings.configurationFiles) {
    // A fresh record for each file, so no value of one configuration carries over into the next.
    GameEngineBuildConfiguration c;
    if (ReadRecord(kFolder + file, c)) settings.configurations.push_back(std::move(c));
  }
  return settings;
}

void GameEngineBuildSettings::Describe(platform::RecordBuilder<GameEngineBuildSettings>& r) {
  r.Field("activeConfigurationName", &GameEngineBuildSettings::activeConfigurationName)
      .Field("storagePassword", &GameEngineBuildSettings::storagePassword)
      .Field("configurationFiles", &GameEngineBuildSettings::configurationFiles);
}

}  // namespace kickabout
