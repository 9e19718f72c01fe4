#pragma once
// The build settings resource "assets/build/BuildSettings.json": the name of the active
// configuration, the storage password, and the list of configuration files, one per target
// ("Android.json", "Amazon.json", beside it), read in list order into `configurations`.
#include <optional>
#include <string>
#include <vector>

#include "framework/core/GameEngineBuildConfiguration.h"

namespace kickabout {

struct GameEngineBuildSettings {
  static constexpr const char* kResourceName = "assets/build/BuildSettings.json";
  static constexpr const char* kFolder = "assets/build/";

  std::string activeConfigurationName;
  /// Password of the enciphered settings file (its UTF-8 bytes are the AES key, so 16, 24 or
  /// 32 bytes). Changing it makes every existing settings file unreadable.
  std::string storagePassword;
  /// Configuration files, relative to assets/build/.
  std::vector<std::string> configurationFiles;
  std::vector<GameEngineBuildConfiguration> configurations;
  /// Not used at run time.
  GameEngineBuildConfiguration activeConfiguration;

  /// The first configuration, in list order, named exactly activeConfigurationName; nullptr
  /// when none is.
  const GameEngineBuildConfiguration* GetActiveConfiguration() const;

  /// Reads the resource and its configuration files; nothing (with an error line) when the
  /// settings file is missing or not valid. A configuration file that is missing or invalid
  /// is reported and left out.
  static std::optional<GameEngineBuildSettings> Load();

  static void Describe(platform::RecordBuilder<GameEngineBuildSettings>& r);
};

}  // namespace kickabout
