#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "platform/sdk/RatingPrompt.h"

namespace kickabout::test {
namespace {

class RatingPromptTest : public RuntimeTest {};

TEST_F(RatingPromptTest, ShowsWhenLaunchesAndHoursAreReached) {
  const RatingPromptSettings settings{2, 1.0f, 5.0f, "Title", "Text"};
  const int64_t t0 = 1'700'000'000;
  const int64_t hour = 3600;
  struct Step {
    int64_t at;
    bool shown;
  };
  const Step steps[] = {
      {t0, false},                 // first launch
      {t0 + hour / 2, false},      // enough launches, too early
      {t0 + hour, true},           // both thresholds met
      {t0 + 2 * hour, false},      // within the 5 hours between prompts
      {t0 + 6 * hour, true},       // 5 hours after the last prompt
  };
  int launch = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++launch);
    LogCapture log;
    EXPECT_EQ(RatingPrompt::Arm(settings, s.at), s.shown);
    EXPECT_EQ(log.Contains("RatingPrompt: Title / Text"), s.shown);
    EXPECT_EQ(RatingPrompt::launches(), launch);
  }

  // Counters survive in preferences, and a reset starts over.
  Preferences::Reload();
  EXPECT_EQ(RatingPrompt::launches(), 5);
  RatingPrompt::Reset();
  EXPECT_EQ(RatingPrompt::launches(), 0);
  EXPECT_FALSE(RatingPrompt::Arm(settings, t0 + 7 * hour)) << "one launch again, below the threshold";
}

TEST_F(RatingPromptTest, ReviewPageIsTheAppsStorePage) {
  LogCapture log;
  EXPECT_FALSE(RatingPrompt::OpenReviewPage()) << "no opener when headless";
  EXPECT_TRUE(log.Contains("RatingPrompt: opening review page https://play.google.com/store/apps/details?id=" +
                           Application::identifier()));
}

}  // namespace
}  // namespace kickabout::test
