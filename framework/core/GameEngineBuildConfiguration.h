#pragma once
// One build's identity and switches, a record of the build settings
// (content/assets/build/BuildConfiguration.json). Only the fields read at run time so far are
// carried; the rest arrive with the services that read them.
#include <string>
#include <vector>

#include "framework/core/QuillmarshBuildTarget.h"

namespace kickabout {

struct GameEngineBuildConfiguration {
  std::string configurationName = "New configuration";
  QuillmarshBuildTarget buildTarget = QuillmarshBuildTarget::Android;
  std::string appName;
  std::string bundleID;
  /// The app version: analytics start event, storage's last played version.
  std::string gameVersion = "0.0.0";
  /// Address of the remote configuration file.
  std::string appConfigFile;
  /// Platform ids by leaderboard and achievement number.
  std::vector<std::string> leaderboards;
  std::vector<std::string> achievements;

  static void Describe(platform::RecordBuilder<GameEngineBuildConfiguration>& r);
};

}  // namespace kickabout
