#pragma once
// The store's "rate this app" prompt. The phone plugin counts launches and hours and shows a
// system dialog when both thresholds are met; this stand-in keeps the same counters in
// Preferences and "shows" the dialog by logging its title and text. Main thread only.
#include <cstdint>
#include <string>

namespace platform {

struct RatingPromptSettings {
  int launchesUntilPrompt = 0;        // launches counted before the first prompt
  float hoursUntilFirstPrompt = 0.0f;  // since the first armed launch
  float hoursBetweenPrompts = 0.0f;    // after a prompt, before the next one
  std::string title;
  std::string message;
};

class RatingPrompt {
 public:
  // Preferences keys of the counters.
  static constexpr const char* kLaunchesKey = "RatingPrompt.launches";
  static constexpr const char* kFirstLaunchKey = "RatingPrompt.firstLaunch";
  static constexpr const char* kLastShownKey = "RatingPrompt.lastShown";

  /// Arms the prompt for this launch: counts one launch, then shows the dialog when the
  /// thresholds are met. Call once per launch. Returns whether the dialog was shown.
  static bool Arm(const RatingPromptSettings& settings);
  /// The same at a given wall-clock time (seconds since 1970); for tests.
  static bool Arm(const RatingPromptSettings& settings, int64_t nowSeconds);
  /// Forgets the counted launches and the last prompt (after a version upgrade).
  static void Reset();
  /// Launches counted since the last reset.
  static int launches();
  /// Opens the app's review page in the store. False when no opener is available (headless).
  static bool OpenReviewPage();
  /// The store address of this app's page.
  static std::string StoreLink();
};

}  // namespace platform
