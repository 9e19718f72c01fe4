/*
 * Decides at each armed launch whether the rating dialog is due, from a launch count and two
 * timestamps held in Preferences. Arm bumps the count, records the first launch time if none is
 * stored, then tests the count together with one of two waiting times. A shown prompt stamps its
 * time, which moves later launches onto the second waiting time. Reset removes all three values,
 * so counting starts over at the next Arm.
 */
#include "platform/sdk/RatingPrompt.h"

#include <chrono>
#include <charconv>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/sdk/LinkOpener.h"

namespace platform {
namespace {

// Times are kept as decimal text: a 32-bit int or a float cannot hold seconds since 1970.
int64_t GetTime(const char* key) {
  // Text that is not wholly a number, such as "12x", or that overflows yields -1, which Arm takes
  // as "not recorded".
  std::string text = Preferences::GetString(key, "");
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return -1;
  return value;
}

void SetTime(const char* key, int64_t seconds) { Preferences::SetString(key, std::to_string(seconds)); }

}  // namespace

bool RatingPrompt::Arm(const RatingPromptSettings& settings) {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return Arm(settings, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

bool RatingPrompt::Arm(const RatingPromptSettings& settings, int64_t nowSeconds) {
  const int count = Preferences::IncrementInt(kLaunchesKey);
  int64_t first = GetTime(kFirstLaunchKey);
  if (first < 0) {
    first = nowSeconds;
    SetTime(kFirstLaunchKey, first);
  }
  int64_t last = GetTime(kLastShownKey);
  const double hoursSinceFirst = static_cast<double>(nowSeconds - first) / 3600.0;
  const double hoursSinceLast = last < 0 ? 0.0 : static_cast<double>(nowSeconds - last) / 3600.0;

  // The count is not cleared by a prompt, so once reached this condition stays met until Reset,
  // unless the setting grows. With 3 launches and 24 hours, a third launch after 20 hours is not
  // due, but a fourth after 30 hours is.
  bool due = count >= settings.launchesUntilPrompt;
  if (last < 0)
    due = due && hoursSinceFirst >= settings.hoursUntilFirstPrompt;
  else
    due = due && hoursSinceLast >= settings.hoursBetweenPrompts;
  if (due) {
    SetTime(kLastShownKey, nowSeconds);
    Log::Info("RatingPrompt: " + settings.title + " / " + settings.message);
  }
  // Saved even when nothing was shown, because the launch count has changed.
  Preferences::Save();
  return due;
}

void RatingPrompt::Reset() {
  Preferences::DeleteKey(kLaunchesKey);
  Preferences::DeleteKey(kFirstLaunchKey);
  Preferences::DeleteKey(kLastShownKey);
  Preferences::Save();
}

int RatingPrompt::launches() { return Preferences::GetInt(kLaunchesKey, 0); }

std::string RatingPrompt::StoreLink() {
  return "https://play.google.com/store/apps/details?id=" + Application::identifier();
}

bool RatingPrompt::OpenReviewPage() {
  const std::string link = StoreLink();
  Log::Info("RatingPrompt: opening review page " + link);
  return LinkOpener().Open(link);
}

}  // namespace platform
