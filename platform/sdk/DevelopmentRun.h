#pragma once
// Whether this run is a developer's run rather than a player's: the phone builds' "editor"
// runs. Debug switches such as the analytics service's sendAnalyticsInEditorMode apply only to
// such runs. A desktop run is a player's run unless the environment variable
// KICKABOUT_DEVELOPMENT_RUN is "1" or "true".
namespace platform {

class DevelopmentRun {
 public:
  static constexpr const char* kEnvironment = "KICKABOUT_DEVELOPMENT_RUN";
  static bool IsActive();
};

}  // namespace platform
