/*
 * Checks how the game centre, social network and recording services behave when there is nothing
 * real to talk to. Each is fetched through its Instance() and used directly, and results show up
 * as log warnings, callback arguments or static events. No test runs a frame, so every expected
 * effect has to happen inside the call itself.
 */
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "services/platform/GameEngineFacebook.h"
#include "services/platform/GameEngineGameCenter.h"
#include "services/platform/GameEngineRecord.h"

namespace kickabout::test {
namespace {

class PlatformServicesTest : public RuntimeTest {};

TEST_F(PlatformServicesTest, LeaderboardAndAchievementIndicesMustBeNamedByTheBuild) {
  struct Case {
    int index;
    bool warns;
  };
  // Covers each way an index can miss: 1 finds an empty name, 2 is past the end of both lists and
  // -1 lies before their start. Only 0 has a name in both.
  const Case cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}};  // 1 is an empty entry
  GameEngineBuildConfiguration config;
  config.leaderboards = {"board.main", ""};
  config.achievements = {"ach.first", ""};
  GameEngine::SetBuildConfiguration(config);
  GameEngineGameCenter* center = GameEngineGameCenter::Instance();
  ASSERT_NE(center, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // A new capture for each case keeps a warning from an earlier index out of the check.
    LogCapture log;
    center->SubmitScore(10, c.index);
    center->UnlockAchievement(c.index);
    const std::string i = std::to_string(c.index);
    EXPECT_EQ(log.Contains("GameEngineGameCenter: Can't submit to leaderboard index " + i + ", not set",
                           LogLevel::Warning),
              c.warns);
    EXPECT_EQ(log.Contains("GameEngineGameCenter: Can't unlock achievement index " + i + ", not set",
                           LogLevel::Warning),
              c.warns);
  }
}

TEST_F(PlatformServicesTest, SocialNetworkAnswersNotAvailableAtOnce) {
  GameEngineFacebook* facebook = GameEngineFacebook::Instance();
  ASSERT_NE(facebook, nullptr);
  // Read right after the calls, so the callbacks must have run before Init and LogIn returned: one
  // each makes 2, and the null callback adds nothing.
  int calls = 0;
  facebook->Init([&](bool ok) {
    ++calls;
    EXPECT_FALSE(ok);
  });
  facebook->LogIn(true, [&](bool a, bool b, bool c) {
    ++calls;
    EXPECT_FALSE(a || b || c);
  });
  facebook->Init(nullptr);  // no callback: nothing to call
  EXPECT_EQ(calls, 2);
}

TEST_F(PlatformServicesTest, RecordingIsSimulatedOnlyWhenAskedFor) {
  GameEngineRecord* record = GameEngineRecord::Instance();
  ASSERT_NE(record, nullptr);
  int started = 0, stopped = 0;
  Subscription a(GameEngineRecord::onRecordStarted, [&] { ++started; });
  Subscription b(GameEngineRecord::onRecordStopped, [&] { ++stopped; });

  // With simulateEditor off, the request is dropped without an event or a change of state.
  record->StartRecording();
  EXPECT_FALSE(record->IsRecording());
  EXPECT_EQ(started, 0);

  record->simulateEditor = true;
  record->StartRecording();
  // Pausing does not end a recording: IsRecording stays true beside IsPaused, so code that needs
  // an active recording has to look at both.
  record->PauseRecording();
  EXPECT_TRUE(record->IsRecording());
  EXPECT_TRUE(record->IsPaused());
  record->ResumeRecording();
  record->StopRecording();
  EXPECT_FALSE(record->IsRecording());
  EXPECT_FALSE(record->IsPaused());
  // Pausing and resuming raise neither event; the whole run counts one start and one stop.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(stopped, 1);
}

}  // namespace
}  // namespace kickabout::test
