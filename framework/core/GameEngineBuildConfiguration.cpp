#include "framework/core/GameEngineBuildConfiguration.h"

namespace kickabout {

void GameEngineBuildConfiguration::Describe(platform::RecordBuilder<GameEngineBuildConfiguration>& r) {
  using C = GameEngineBuildConfiguration;
  r.Field("configurationName", &C::configurationName)
      .Field("buildTarget", &C::buildTarget)
      .Field("appName", &C::appName)
      .Field("bundleID", &C::bundleID)
      .Field("gameVersion", &C::gameVersion)
      .Field("appConfigFile", &C::appConfigFile)
      .Field("leaderboards", &C::leaderboards)
      .Field("achievements", &C::achievements);
}

}  // namespace kickabout
