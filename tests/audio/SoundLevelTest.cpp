// Scripted play of the shipped levels with the null audio backend recording every sound: the
// real level controller, ball, kicker, camera and the scene's sound bank from content.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "audio/GameEngineAudio.h"
#include "game/ball/Ball.h"
#include "game/flow/ScriptedPlay.h"
#include "game/progress/StorageManager.h"
#include "game/sound/AudioBox.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"

namespace kickabout::test {

// Notes the frames in which the ball is launched. The launch may come from an animation event
// late in a frame, so the frame is worked out from the ball's flight time (one frame time per
// frame since the launch), not from when this watch first sees the ball flying.
class LaunchWatch : public platform::Component {
  KB_COMPONENT(LaunchWatch, platform::Component)

 public:
  std::vector<int> launchFrames;
  void LateUpdate() override {
    const Ball* ball = platform::FindObjectOfType<Ball>();
    const bool flying = ball && ball->state == Ball::BallState::Flying;
    if (flying && !wasFlying_)
      launchFrames.push_back(platform::Time::frameCount() -
                             static_cast<int>(std::lround(ball->flightTime / platform::Time::deltaTime())));
    wasFlying_ = flying;
  }

 private:
  bool wasFlying_ = false;
};

namespace {

class SoundLevelTest : public ::testing::Test {
 protected:
  SoundLevelTest() {
    GameEngineAudio::ResetForTests();
    EXPECT_TRUE(platform::StartAudio(world_.runtime(), platform::AudioBackendKind::Null));
    null_ = world_.runtime().GetSubsystem<platform::AudioSystem>()->nullBackend();
    platform::GameObject& go = world_.runtime().CreateGameObject("LaunchWatch");
    world_.runtime().DontDestroyOnLoad(go);
    watch_ = go.AddComponent<LaunchWatch>();
  }
  ~SoundLevelTest() override { GameEngineAudio::ResetForTests(); }

  /// Plays the shots; the output lines of the scripted run.
  std::string Play(const std::string& scene, const std::string& shots) {
    std::ostringstream out;
    EXPECT_EQ(RunScriptedPlay(world_.runtime(), scene, shots, out), 0) << out.str();
    return out.str();
  }
  std::vector<platform::PlayedSound> Played(const std::string& clip) const {
    std::vector<platform::PlayedSound> out;
    for (const platform::PlayedSound& p : null_->played())
      if (p.clip == clip) out.push_back(p);
    return out;
  }

  GameWorld world_;
  platform::NullAudioBackend* null_ = nullptr;
  LaunchWatch* watch_ = nullptr;
};

TEST_F(SoundLevelTest, AGoalInOneSoundsTheKickAtContactTheGoalTheCannonAndTheCourseMusic) {
  const std::string out = Play("meadow_1", "35:29.5");
  ASSERT_NE(out.find("\"result\":\"goal\""), std::string::npos) << out;
  AudioBox* box = AudioBox::Find();
  ASSERT_NE(box, nullptr);

  const auto kicks = Played("kick");
  ASSERT_EQ(kicks.size(), 1u);
  ASSERT_EQ(watch_->launchFrames.size(), 1u);
  EXPECT_EQ(kicks[0].frame, watch_->launchFrames[0]) << "the kick sounds when the foot meets the ball";
  EXPECT_EQ(kicks[0].source, "EffectFull");

  const auto goals = Played("goal");
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_GT(goals[0].frame, kicks[0].frame);
  EXPECT_TRUE(Played("whistle").empty());
  // Landing sounds from the bank's rotation follow the impact speed; the ball type's own
  // first-bounce clip plays once beside them on the full-volume source.
  int landings = 0;
  int firstBounceClips = 0;
  for (const auto& b : Played("bounce")) {
    if (b.source == "EffectFull") {
      ++firstBounceClips;
      continue;
    }
    if (b.source.rfind("Effect", 0) != 0) continue;
    ++landings;
    EXPECT_GE(b.volume, 0.01f);
    EXPECT_LE(b.volume, 0.5f);
  }
  EXPECT_GT(landings, 0) << "the ball lands before it rolls in";
  EXPECT_EQ(firstBounceClips, 1) << "one first bounce per shot";

  // Started directly, the level plays its course's soundtrack, looping, under the effects.
  const auto music = Played("music_meadow");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].source, "MusicPrimary");
  EXPECT_FLOAT_EQ(GameEngineAudio::Instance()->GetBackGroundMusicVolume(), AudioBox::BACKGROUND_VOLUME);

  // The result shows with the cannon; the soundtrack loops on past its 8 seconds.
  world_.RunFrames(450);
  const auto cannon = Played("cannon");
  ASSERT_EQ(cannon.size(), 1u);
  EXPECT_FLOAT_EQ(cannon[0].volume, 0.75f);
  EXPECT_FLOAT_EQ(cannon[0].pitch, 1.1f);
  EXPECT_GT(platform::Time::unscaledTime(), 8.5f);
  EXPECT_TRUE(GameEngineAudio::Instance()->IsBackgroundMusicPlaying());
  EXPECT_EQ(Played("music_meadow").size(), 1u);

  // The music switch of a settings panel stops it; the effects go on.
  GameEngineAudio::Instance()->SetMusicSwitch(false);
  EXPECT_FALSE(GameEngineAudio::Instance()->IsBackgroundMusicPlaying());
  world_.RunFrames(5);
  EXPECT_FALSE(GameEngineAudio::Instance()->IsBackgroundMusicPlaying());
}

TEST_F(SoundLevelTest, AShotIntoTheRavineBlowsTheWhistleOnce) {
  const std::string out = Play("meadow_4", "45:20,25:38.5");
  ASSERT_NE(out.find("\"outcome\":\"out\""), std::string::npos) << out;
  const auto whistles = Played("whistle");
  ASSERT_EQ(whistles.size(), 1u);
  ASSERT_EQ(watch_->launchFrames.size(), 2u);
  EXPECT_GT(whistles[0].frame, watch_->launchFrames[0]);
  EXPECT_LT(whistles[0].frame, watch_->launchFrames[1]);
  EXPECT_EQ(Played("kick").size(), 2u);
}

TEST_F(SoundLevelTest, WithSoundSwitchedOffNothingPlays) {
  platform::Preferences::SetInt(StorageManager::keyAudio, 0);
  const std::string out = Play("meadow_1", "35:29.5");
  ASSERT_NE(out.find("\"result\":\"goal\""), std::string::npos) << out;
  world_.RunFrames(450);
  EXPECT_EQ(watch_->launchFrames.size(), 1u);
  EXPECT_TRUE(null_->played().empty()) << null_->played().front().clip;
  EXPECT_TRUE(GameEngineAudio::Instance()->muteAllAudio());
}

}  // namespace
}  // namespace kickabout::test
