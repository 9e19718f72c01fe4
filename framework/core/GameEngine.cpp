/*
 * Starts the game's services and holds the state they share for the run. Awake fixes the frame
 * rate and screen sleep, finds the build configuration, runs the game profile factory and then
 * initializes the services one after another, ending with a repeating check of the screen. The
 * build configuration and the factory are static, so they can be set before an instance exists and
 * they outlive it. Later calls report location and screen changes through static events, or pass
 * rating and quit requests on to the platform helpers.
 */
#include "framework/core/GameEngine.h"

#include "audio/GameEngineAudio.h"
#include "framework/core/GameEngineBuildSettings.h"
#include "framework/core/GameEngineDevice.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/core/TypeBuilder.h"
#include "platform/sdk/QuitHelper.h"
#include "platform/sdk/RatingPrompt.h"
#include "quality/GameEngineQuality.h"
#include "services/ads/GameEngineAds.h"
#include "services/analytics/GameEngineAnalytics.h"
#include "services/config/GameEngineAppConfig.h"
#include "services/newsfeed/GameEngineNewsfeed.h"
#include "services/platform/GameEngineFacebook.h"
#include "services/platform/GameEngineGameCenter.h"
#include "services/platform/GameEngineRecord.h"
#include "ui/input/GameEngineInput.h"
#include "ui/menu/Autoplay.h"

namespace kickabout {

// Awake starts the screen watch by this name, so the string here and the one given to
// InvokeRepeating must stay the same.
void GameEngine::Describe(TypeBuilder<GameEngine>& t) { t.Method("CheckScreen", &GameEngine::CheckScreen); }

// Has to run before Awake, which calls the factory once; a factory set later is not called by it.
void GameEngine::SetGameProfileFactory(std::function<void()> factory) { gameProfileFactory_ = std::move(factory); }

// The pointer refers to the static cached copy. SetBuildConfiguration overwrites that copy and
// ResetBuildConfiguration destroys it, so callers should ask again rather than keep the pointer.
const GameEngineBuildConfiguration* GameEngine::buildConfiguration() {
  FindBuildConfiguration();
  return buildConfiguration_ ? &*buildConfiguration_ : nullptr;
}

void GameEngine::SetBuildConfiguration(const GameEngineBuildConfiguration& configuration) {
  buildConfiguration_ = configuration;
}

void GameEngine::ResetBuildConfiguration() { buildConfiguration_.reset(); }

// Fills the cache at most once: a configuration that was found or set earlier wins over the build
// settings. A failure leaves the cache empty, so each later request loads the settings and logs
// the error again.
void GameEngine::FindBuildConfiguration() {
  if (buildConfiguration_) return;
  std::optional<GameEngineBuildSettings> settings = GameEngineBuildSettings::Load();
  const GameEngineBuildConfiguration* active = settings ? settings->GetActiveConfiguration() : nullptr;
  if (!active) {
    Log::Error("GameEngine: Build error. No configuration active or missing. Built with: '" +
               (settings ? settings->activeConfigurationName : std::string()) + "'");
    return;
  }
  // Copies the configuration, because the settings it was taken from are a local object that ends
  // with this function.
  buildConfiguration_ = *active;
}

void GameEngine::Awake() {
  Log::Info("GameEngine: started");
  // A flag left by an earlier runtime of this process does not belong to this run.
  if (!Runtime::Current().isQuitting()) isQuitting = false;

  Time::SetTargetFrameRate(60);
  Application::SetScreenSleepAllowed(false);
  // Done before the factory and the services, so that they find the configuration already cached.
  FindBuildConfiguration();

  if (gameProfileFactory_)
    gameProfileFactory_();
  else
    Log::Warning("GameEngine: no game profile factory set, the game profile is not created");

  // The engine's cache of downloaded content bundles would be cleared here; this build
  // downloads no bundles.

  if (GameEngineFacebook* facebook = GameEngineFacebook::Instance()) facebook->Init(nullptr);

  if (GameEngineAnalytics* analytics = GameEngineAnalytics::Instance()) {
    const GameEngineBuildConfiguration* config = buildConfiguration();
    // Without a configuration the event is still sent, with nothing after the last colon.
    analytics->DesignEvent("App:Start:Version:" + (config ? config->gameVersion : std::string()));
  }

  GameEngineAppConfig::Initialize();
  GameEngineStorage::Initialize();
  GameEngineDevice::Initialize();
  GameEngineQuality::Initialize();
  GameEngineAds::Initialize();
  GameEngineGameCenter::Initialize();
  GameEngineNewsfeed::Initialize();
  GameEngineAudio::Initialize();
  GameEngineInput::Initialize();
  GameEngineRecord::Initialize();
  Autoplay::Initialize();

  // Must come before the watch starts. The fields begin as 0 x 0 and Unknown, so the first check
  // would otherwise report a change that never happened.
  RecordScreen();
  InvokeRepeating("CheckScreen", 0.1f, 0.1f);
}

void GameEngine::RecordScreen() {
  prevScreenWidth = Screen::width();
  prevScreenHeight = Screen::height();
  prevScreenOrientation = Screen::orientation();
}

// Compares the screen with the last recorded state, so several changes between two checks raise
// one event, and a change that is undone before the next check raises none.
void GameEngine::CheckScreen() {
  if (Screen::width() == prevScreenWidth && Screen::height() == prevScreenHeight &&
      Screen::orientation() == prevScreenOrientation)
    return;
  // Raised before the new state is recorded, so listeners can still read the previous size and
  // orientation from the prevScreen fields.
  screenPropertiesChanged.Invoke();
  RecordScreen();
}

// Stores the value before raising the event, so a listener that calls location() already gets the
// new one.
void GameEngine::SetLocation(const std::string& location) {
  location_ = location;
  locationChangedEvent.Invoke(location_);
}

// Acts only on the return from a pause, when the app configuration is asked to check for a
// download.
void GameEngine::OnApplicationPause(bool paused) {
  if (paused) return;
  if (GameEngineAppConfig* config = GameEngineAppConfig::Instance()) config->CheckForDownload("App Resume");
}

void GameEngine::OnApplicationQuit() { isQuitting = true; }

std::string GameEngine::MakeAffiliateLink(const std::string& url) {
  Log::Info("GameEngine: Affiliate link '" + url + "'");
  return url;
}

void GameEngine::ResetAskToRateApp() { RatingPrompt::Reset(); }

void GameEngine::OpenRatePage() { (void)RatingPrompt::OpenReviewPage(); }

void GameEngine::AskToRateAppTimed(int launches, float hoursFirst, float hoursBetween, const std::string& title,
                                   const std::string& message) {
  (void)RatingPrompt::Arm({launches, hoursFirst, hoursBetween, title, message});
}

// A missing configuration does not count as an Amazon build, so the prompt still goes ahead. The
// delayed form passes 2 launches, 1 hour before the first prompt and 5 hours between prompts.
void GameEngine::AskToRateApp(bool now) {
  const GameEngineBuildConfiguration* config = buildConfiguration();
  if (config && config->buildTarget == QuillmarshBuildTarget::Amazon) return;
  if (now)
    OpenRatePage();
  else
    AskToRateAppTimed(2, 1.0f, 5.0f, kRatePromptTitle, kRatePromptMessage);
}

void GameEngine::Quit() { QuitHelper::Instance().Exit(); }

}  // namespace kickabout
