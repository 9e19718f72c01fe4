/*
 * Passes game events to the analytics SDK through a chain of gates. The event methods first leave
 * silently when analytics is disabled, then check the player's opt-out, log the event, and hand it
 * over only if ShouldSend agrees; refused events go to ExplainDrop. Switches and the opt-out are
 * read afresh for each event, so a change takes effect with the next one. Awake must have created
 * the SDK, or SetSdk supplied one, before anything can be recorded.
 */
#include "services/analytics/GameEngineAnalytics.h"

#include <algorithm>
#include <sstream>

#include "framework/core/GameEngine.h"
#include "framework/core/GameEngineGameProfileSwitches.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/core/TypeBuilder.h"
#include "platform/sdk/DevelopmentRun.h"

namespace kickabout {
namespace {

// With no active profile the default switches are used, so callers never handle a missing profile.
const GameEngineGameProfileSwitches& Switches() {
  static const GameEngineGameProfileSwitches kDefaults;
  const GameEngineGameProfileSwitches* active = GameEngineGameProfileSwitches::Active();
  return active ? *active : kDefaults;
}

// The classic locale keeps the decimal point a point whatever the system language. The stream's
// default six significant digits apply, so 0.5 gives "0.5" and 1234567 gives "1.23457e+06"; this
// affects the log only, as the SDK receives the float itself.
std::string FloatText(float value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

}  // namespace

void GameEngineAnalytics::Describe(TypeBuilder<GameEngineAnalytics>& t) {
  t.Field("eventFileMaxBytes", &GameEngineAnalytics::eventFileMaxBytes)
      .Field("eventFilesKept", &GameEngineAnalytics::eventFilesKept);
}

std::string GameEngineAnalytics::EventFilePath() {
  // Awake gives the SDK just the folder, so the file name here has to match the one the SDK
  // writes.
  return Paths::persistentDataPath() + "/" + kFolder + "/" + "events.jsonl";
}

void GameEngineAnalytics::Awake() {
  Log::Info("GameEngineAnalytics: started");
  if (Switches().isDebugBuild) return;  // debug builds have no SDK: nothing can be recorded
  platform::AnalyticsSettings settings;
  settings.folder = Paths::persistentDataPath() + "/" + kFolder;
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  settings.buildVersion = config ? config->gameVersion : std::string();
  // The lower bound is applied before the cast, since a negative number would turn into a huge
  // unsigned size; a setting of -5 becomes 1024.
  settings.maxFileBytes = static_cast<std::size_t>(std::max(1024, eventFileMaxBytes));
  settings.keepFiles = std::clamp(eventFilesKept, 0, 20);
  sdk_ = platform::AnalyticsSdk::Create();
  sdk_->Initialize(settings);
}

bool GameEngineAnalytics::Disabled() const { return Switches().disableAnalytics; }

bool GameEngineAnalytics::ShouldSend() const {
  const GameEngineGameProfileSwitches& s = Switches();
  if (s.disableAnalytics || s.isDebugBuild || !sdk_) return false;
  // Development runs record nothing unless the profile asks for it.
  if (platform::DevelopmentRun::IsActive() && !s.sendAnalyticsInEditorMode) return false;
  return !IsOptedOut();
}

void GameEngineAnalytics::ExplainDrop(const std::string& what) const {
  const GameEngineGameProfileSwitches& s = Switches();
  if (!s.debugAnalytics) return;
  // Callers have already returned when analytics is disabled, so once the debug build and opt-out
  // cases are ruled out, a development run is the one reason left. A new condition in ShouldSend
  // needs a branch here too.
  const char* why = s.isDebugBuild || !sdk_ ? "debug build"
                    : IsOptedOut()          ? "the player opted out"
                                            : "development run";
  Log::Info("GameEngineAnalytics: not recorded (" + std::string(why) + "): " + what);
}

void GameEngineAnalytics::DesignEvent(const std::string& path) {
  if (Disabled()) return;
  // Checked before the log line, so an opted-out player's events are not logged as sent;
  // ShouldSend checks the opt-out again for callers that ask it directly.
  if (IsOptedOut()) return ExplainDrop(path);
  Log::Info("GameEngineAnalytics: DesignEvent: " + path);
  if (!ShouldSend()) return ExplainDrop(path);
  sdk_->NewDesignEvent(path);
}

void GameEngineAnalytics::DesignEvent(const std::string& path, float value) {
  if (Disabled()) return;
  if (IsOptedOut()) return ExplainDrop(path);
  Log::Info("GameEngineAnalytics: DesignEvent: " + path + " -> " + FloatText(value));
  if (!ShouldSend()) return ExplainDrop(path);
  sdk_->NewDesignEvent(path, value);
}

void GameEngineAnalytics::ProgressEvent(const std::string& progressEvent) {
  if (Disabled()) return;
  if (IsOptedOut()) return ExplainDrop(progressEvent);
  Log::Info("GameEngineAnalytics: ProgressEvent: " + progressEvent);
  if (!ShouldSend()) return ExplainDrop(progressEvent);
  sdk_->NewProgressionEvent(platform::AnalyticsProgressionStatus::Complete, progressEvent);
}

void GameEngineAnalytics::SetCustomDimension(int index, const std::string& value) {
  std::string* stored = index == 1   ? &customDimension01
                        : index == 2 ? &customDimension02
                        : index == 3 ? &customDimension03
                                     : nullptr;
  // An index such as 0 or 4 has no field and ends here. The value is stored before the switches
  // are checked, so the field shows the last value set, not the last one sent.
  if (!stored || *stored == value) return;
  *stored = value;
  if (Disabled()) return;
  const std::string line = "GameEngineAnalytics: SetCustomDimension" + std::to_string(index) + " -> " + value;
  if (Switches().debugAnalytics) Log::Info(line);
  if (ShouldSend()) sdk_->SetCustomDimension(index, value);
}

bool GameEngineAnalytics::IsOptedOut() const { return Preferences::GetInt(kKeyOptOut, 0) != 0; }

void GameEngineAnalytics::SetOptedOut(bool optedOut) {
  // The key check lets a first explicit "no" be written: with no key stored, SetOptedOut(false)
  // matches the default but still saves 0, so the choice counts as made.
  if (IsOptedOut() == optedOut && Preferences::HasKey(kKeyOptOut)) return;
  Preferences::SetInt(kKeyOptOut, optedOut ? 1 : 0);
  (void)Preferences::Save();
  Log::Info(std::string("GameEngineAnalytics: the player ") +
            (optedOut ? "opted out; nothing is recorded from now on" : "allows analytics again"));
}

}  // namespace kickabout
