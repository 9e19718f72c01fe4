// The kicker on a real level: where it stands for an aim, that its kick animation's contact
// event starts the ball exactly once at the contact frame, and that it cheers after a goal.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "game/ball/Ball.h"
#include "game/flow/GameManagement.h"
#include "game/flow/GameState.h"
#include "game/flow/ScriptedPlay.h"
#include "game/flow/Striker.h"
#include "game/striker/RegisterStrikerTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout {
namespace {

using platform::Animator;
using platform::Vector3;

/// Hears the kick event beside the striker and notes the frame and the animator's clip time.
class KickEventProbe : public platform::Component {
  KB_COMPONENT(KickEventProbe, platform::Component)
 public:
  int calls = 0;
  int frame = -1;
  float clipSeconds = -1.0f;
  void KickBall() {
    ++calls;
    frame = platform::Time::frameCount();
    if (Animator* a = GetComponent<Animator>()) {
      const platform::AnimatorStateInfo info = a->GetCurrentStateInfo();
      if (info.IsName("Kick")) clipSeconds = info.normalizedTime * info.length;
    }
  }
  static void Describe(platform::TypeBuilder<KickEventProbe>& t) {
    t.Method("KickBall", &KickEventProbe::KickBall);
  }
};

/// The kick clip's contact event, seconds into the clip (content/assets/anim/clips/KickerKick).
constexpr float kContactSeconds = 0.8f;
constexpr float kFrame = 0.02f;

class StrikerOnLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStrikerTypes();
    platform::TypeOf<KickEventProbe>();
    std::string error;
    ASSERT_TRUE(SelectControlMethod("WYSIWYG", error)) << error;  // no needle: strength as set
    gm_ = world_.LoadLevel("meadow_1");
    ASSERT_NE(gm_, nullptr);
    ASSERT_TRUE(gm_->striker && gm_->ball);
    striker_ = UseKicker();
    ASSERT_NE(striker_, nullptr);
    animator_ = striker_->GetComponent<Animator>();
    ASSERT_NE(animator_, nullptr);
  }

  /// The level's striker when it is the animated kicker; otherwise the Kicker template takes the
  /// placeholder's place.
  Striker* UseKicker() {
    Striker* s = gm_->striker.get();
    if (s->GetComponent<Animator>()) return s;
    platform::GameObject* k = world_.runtime().Instantiate(
        "Kicker", s->transform().position(), s->transform().rotation());
    if (!k) return nullptr;
    world_.runtime().Destroy(&s->gameObject());
    gm_->striker = k->GetComponent<Striker>();
    gm_->PositionPlayerToBall();
    world_.RunFrames(1);
    return gm_->striker.get();
  }

  test::GameWorld world_;
  GameManagement* gm_ = nullptr;
  Striker* striker_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(StrikerOnLevel, StandsLeftOfTheBallUpToExactlyNinetyDegreesAndRightAbove) {
  struct Case {
    float angle;
    bool left;
  };
  const Case cases[] = {{5.0f, true}, {45.0f, true}, {90.0f, true}, {90.01f, false}, {135.0f, false},
                        {175.0f, false}};
  Ball& ball = *gm_->ball;
  ball.transform().SetPosition({3.0f, 2.5f, 0.0f});
  const float z = striker_->transform().position().z;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    gm_->angle = c.angle;
    gm_->PositionPlayerToBall();
    const Vector3 p = striker_->transform().position();
    EXPECT_NEAR(p.x, 3.0f + (c.left ? -Striker::kDistanceXToBall : Striker::kDistanceXToBall), 1e-5f);
    EXPECT_NEAR(p.y, ball.GetBottomPosition().y, 1e-5f) << "feet on the ball's bottom";
    EXPECT_NEAR(p.z, z, 1e-5f) << "its own depth is kept";
    // The figure looks along its local +z: towards the ball.
    const Vector3 facing = striker_->transform().rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(facing.x, c.left ? 1.0f : -1.0f, 1e-5f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
  }
}

TEST_F(StrikerOnLevel, KickAnimationStartsTheBallOnceAtTheContactFrameThenCheersAtTheGoal) {
  auto* probe = striker_->gameObject().AddComponent<KickEventProbe>();
  ASSERT_EQ(gm_->gameState, GameState::WaitForAdjust);
  gm_->angle = 35.0f;
  gm_->strength = 29.5f;
  gm_->PositionPlayerToBall();
  const Vector3 ballBefore = gm_->ball->transform().position();
  gm_->gameState = GameState::StartKick;
  const int start = platform::Time::frameCount();
  ASSERT_TRUE(world_.RunUntil([&] { return gm_->gameState != GameState::StartKick; }, 0.1f));
  EXPECT_EQ(gm_->gameState, GameState::KickAnimationToBall);

  // The ball waits for the foot: still in place until the event, flying from that frame on.
  int flyingFrame = -1;
  for (int i = 0; i < 120 && flyingFrame < 0; ++i) {
    world_.RunFrames(1);
    if (gm_->gameState == GameState::KickAnimationToBall) {
      EXPECT_LT(Vector3::Distance(gm_->ball->transform().position(), ballBefore), 1e-4f)
          << "moved before the contact, frame " << platform::Time::frameCount();
    } else {
      flyingFrame = platform::Time::frameCount();
    }
  }
  ASSERT_EQ(probe->calls, 1);
  ASSERT_GE(flyingFrame, 0) << "the kick never reached the controller";
  EXPECT_EQ(probe->frame, flyingFrame) << "the controller kicks in the event's own frame";
  EXPECT_NEAR(probe->clipSeconds, kContactSeconds, kFrame + 1e-4f) << "the contact frame of the clip";
  const float secondsToContact = static_cast<float>(flyingFrame - start) * kFrame;
  EXPECT_NEAR(secondsToContact, kContactSeconds, 3 * kFrame) << "from Shoot to the contact";
  EXPECT_EQ(gm_->gameState, GameState::BallFlying);
  auto* body = gm_->ball->GetComponent<platform::Rigidbody>();
  ASSERT_NE(body, nullptr);
  world_.RunFrames(2);
  EXPECT_GT(body->velocity().x, 1.0f) << "kicked forwards at 35 degrees";
  EXPECT_GT(body->velocity().y, 0.0f);

  // The rest of the clip (follow-through, back to idle) kicks nothing more.
  world_.RunFrames(60);
  EXPECT_EQ(probe->calls, 1);
  EXPECT_TRUE(animator_->GetCurrentStateInfo().IsName("Idle"));

  gm_->AchievedGoal();
  world_.RunFrames(1);
  EXPECT_TRUE(animator_->GetCurrentStateInfo().IsName("Cheer"));
  world_.RunFrames(60);
  EXPECT_TRUE(animator_->GetCurrentStateInfo().IsName("Cheer")) << "cheers for three jumps";
  EXPECT_EQ(probe->calls, 1);
}

TEST(StrikerWithoutAnimator, StillKicksAfterItsDelaySoTheLevelNeverWaitsForever) {
  test::GameWorld world;
  RegisterStrikerTypes();
  platform::GameObject& go = world.runtime().CreateGameObject("Striker");
  Striker& s = *go.AddComponent<Striker>();
  s.kickDelay = 0.3f;
  world.RunFrames(1);
  platform::LogCapture log;
  s.Shoot();
  world.RunFrames(14);  // 0.28 s
  EXPECT_EQ(log.Count("Striker: sound Kick"), 0);
  world.RunFrames(2);
  EXPECT_EQ(log.Count("Striker: sound Kick"), 1) << "the kick follows kickDelay after Shoot";
  s.Cheer();  // nothing to play: ignored
  world.RunFrames(30);
  EXPECT_EQ(log.Count("Striker: sound Kick"), 1);
}

}  // namespace
}  // namespace kickabout
