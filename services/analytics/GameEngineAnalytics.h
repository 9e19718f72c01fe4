#pragma once
// The one door to the analytics SDK (platform/sdk/AnalyticsSdk.h). Services report design
// events ("App:Start:Version:0.1.0", optionally with a number), progression events and up to
// three custom dimensions; the desktop SDK records them as JSON lines in
// "<data folder>/Analytics/events.jsonl" and sends nothing anywhere.
//
// An event is recorded only when the game profile's disableAnalytics and isDebugBuild are off,
// the run is a player's run unless sendAnalyticsInEditorMode is on (DevelopmentRun), and the
// player has not opted out in the settings panel (preference kKeyOptOut). Debug builds create
// no SDK at all. Events that are not disabled are also logged ("GameEngineAnalytics:
// DesignEvent: ..."); with debugAnalytics the reason an event was not recorded is logged too.
//
// A singleton service created by GameEngine at start (see GameEngine::Awake for the order).
// Never fails: a file that cannot be written loses events quietly. Main thread only.
#include <memory>
#include <string>

#include "framework/core/GameEngineSingleton.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace kickabout {

class GameEngineAnalytics : public GameEngineSingleton<GameEngineAnalytics> {
  KB_COMPONENT(GameEngineAnalytics, GameEngineSingleton<GameEngineAnalytics>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  /// Preferences key of the player's opt-out (1 opted out, 0 or absent not).
  static constexpr const char* kKeyOptOut = "analyticsOptOut";
  /// Folder of the event files inside the persistent data folder.
  static constexpr const char* kFolder = "Analytics";

  /// Last values set through SetCustomDimension.
  std::string customDimension01, customDimension02, customDimension03;

  // The SDK's settings (content: templates/GameEngineAnalytics.json).
  int eventFileMaxBytes = 1024 * 1024;
  int eventFilesKept = 3;

  void DesignEvent(const std::string& path);
  void DesignEvent(const std::string& path, float value);
  /// A progression event with the status "complete".
  void ProgressEvent(const std::string& progressEvent);
  /// Index 1, 2 or 3; others are ignored. Setting the stored value again does nothing.
  void SetCustomDimension(int index, const std::string& value);

  /// The player's choice in the settings panel; while opted out nothing is recorded.
  bool IsOptedOut() const;
  /// Stores the choice in the preferences at once.
  void SetOptedOut(bool optedOut);

  /// Whether an event would be recorded now (the sending gate above).
  bool ShouldSend() const;
  /// The SDK; nullptr in debug builds.
  platform::AnalyticsSdk* sdk() const { return sdk_.get(); }
  /// Replaces the SDK (tests record events in memory).
  void SetSdk(std::unique_ptr<platform::AnalyticsSdk> sdk) { sdk_ = std::move(sdk); }
  /// The event file of the shipped SDK.
  static std::string EventFilePath();

  void Awake() override;
  static void Describe(TypeBuilder<GameEngineAnalytics>& t);

 private:
  bool Disabled() const;
  /// Logs why an event was not recorded (debugAnalytics only).
  void ExplainDrop(const std::string& what) const;

  std::unique_ptr<platform::AnalyticsSdk> sdk_;
};

}  // namespace kickabout
