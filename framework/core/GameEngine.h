#pragma once
// The root service. The main menu requests it when it is created; creating it fixes the run's
// settings (60 frames per second, the screen never dims), finds the build configuration and
// creates every other service in a fixed order. It then watches the screen every 0.1 s, holds
// the current location (the screen the user is looking at) and offers the rating and quit
// operations. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "framework/core/GameEngineBuildConfiguration.h"
#include "framework/core/GameEngineSingleton.h"

namespace kickabout {

class GameEngine : public GameEngineSingleton<GameEngine> {
  KB_COMPONENT(GameEngine, GameEngineSingleton<GameEngine>)

 public:
  static constexpr TemplateAttribute kTemplateAttribute{};

  static constexpr const char* kRatePromptTitle = "Please support us and rate this game!";
  static constexpr const char* kRatePromptMessage =
      "If you like this game please rate it 5 stars to keep free updates coming, thanks!";

  /// Screen size in pixels and orientation at the last screen check.
  int prevScreenWidth = 0;
  int prevScreenHeight = 0;
  ScreenOrientation prevScreenOrientation = ScreenOrientation::Unknown;

  /// Set when the application quits; focus handling ignores deselection from then on.
  static inline bool isQuitting = false;
  /// Raised with the new location each time it is set (also to the same value).
  static inline Event<const std::string&> locationChangedEvent;
  /// Raised by the screen watch when width, height or orientation changed.
  static inline Event<> screenPropertiesChanged;

  /// Creates the game's profile. The game layer sets it at start (RegisterGameTypes); the
  /// framework does not know the profile's class.
  static void SetGameProfileFactory(std::function<void()> factory);

  /// The active build configuration, found on first use; nullptr when the build settings hold
  /// none (logged; the next use tries again).
  static const GameEngineBuildConfiguration* buildConfiguration();
  /// Replaces the active configuration for the rest of the run; for tools and tests.
  static void SetBuildConfiguration(const GameEngineBuildConfiguration& configuration);
  /// Drops the cached configuration so the next use reads the build settings again.
  static void ResetBuildConfiguration();

  const std::string& location() const { return location_; }
  void SetLocation(const std::string& location);

  /// Every outbound store or news link passes through here; logged and returned unchanged.
  std::string MakeAffiliateLink(const std::string& url);
  /// Forgets the rating prompt's counted launches and hours (after a version upgrade).
  static void ResetAskToRateApp();
  /// Opens the app's store page for a review.
  void OpenRatePage();
  /// Arms the rating prompt: launches and hours until the first prompt, hours between prompts.
  void AskToRateAppTimed(int launches, float hoursFirst, float hoursBetween, const std::string& title,
                         const std::string& message);
  /// Nothing on Amazon builds; else the review page now, or the prompt armed for later.
  void AskToRateApp(bool now);
  /// Ends the application at the end of the current frame.
  static void Quit();

  /// The screen watch; called every 0.1 s by name.
  void CheckScreen();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  /// Sets isQuitting. Replaces the generic quitting rule: GameEngine's own `quitting` stays off.
  void OnApplicationQuit() override;

  static void Describe(TypeBuilder<GameEngine>& t);

 private:
  static void FindBuildConfiguration();
  void RecordScreen();

  std::string location_;
  static inline std::function<void()> gameProfileFactory_;
  static inline std::optional<GameEngineBuildConfiguration> buildConfiguration_;
};

}  // namespace kickabout
