#pragma once
// The build settings resource: every configuration of the project and the name of the active
// one, read from "assets/build/BuildConfiguration.json".
#include <optional>
#include <string>
#include <vector>

#include "framework/core/GameEngineBuildConfiguration.h"

namespace kickabout {

struct GameEngineBuildSettings {
  static constexpr const char* kResourceName = "assets/build/BuildConfiguration.json";

  std::string activeConfigurationName;
  /// Password of the enciphered settings file (its UTF-8 bytes are the AES key, so 16, 24 or
  /// 32 bytes). Changing it makes every existing settings file unreadable.
  std::string storagePassword;
  std::vector<GameEngineBuildConfiguration> configurations;

  /// The first configuration, in list order, named exactly activeConfigurationName; nullptr
  /// when none is.
  const GameEngineBuildConfiguration* GetActiveConfiguration() const;

  /// Reads the resource; nothing (with an error line) when it is missing or not valid.
  static std::optional<GameEngineBuildSettings> Load();

  static void Describe(platform::RecordBuilder<GameEngineBuildSettings>& r);
};

}  // namespace kickabout
