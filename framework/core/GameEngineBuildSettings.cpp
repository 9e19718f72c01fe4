#include "framework/core/GameEngineBuildSettings.h"

#include "framework/core/Platform.h"

namespace kickabout {

const GameEngineBuildConfiguration* GameEngineBuildSettings::GetActiveConfiguration() const {
  for (const auto& c : configurations)
    if (c.configurationName == activeConfigurationName) return &c;
  return nullptr;
}

std::optional<GameEngineBuildSettings> GameEngineBuildSettings::Load() {
  std::optional<std::string> text = Resources::LoadText(kResourceName);
  if (!text) return std::nullopt;  // Resources reported it
  Json doc = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    Log::Error(std::string("GameEngineBuildSettings: ") + kResourceName + " is not valid JSON");
    return std::nullopt;
  }
  GameEngineBuildSettings settings;
  LoadContext ctx(kResourceName);
  // A bad field is reported with its path and keeps its default; the rest still counts.
  (void)FieldCodec<GameEngineBuildSettings>::Read(settings, doc, ctx, "");
  return settings;
}

void GameEngineBuildSettings::Describe(platform::RecordBuilder<GameEngineBuildSettings>& r) {
  r.Field("activeConfigurationName", &GameEngineBuildSettings::activeConfigurationName)
      .Field("storagePassword", &GameEngineBuildSettings::storagePassword)
      .Field("configurations", &GameEngineBuildSettings::configurations);
}

}  // namespace kickabout
