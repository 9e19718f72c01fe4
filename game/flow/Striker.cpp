/*
 * Stands the kicker beside the ball and carries a kick from its start to the moment of contact.
 * Shoot either sets an animator trigger or schedules KickBall by timer, and KickBall reports the
 * contact to the level controller and plays the sound. AnimatorWith decides which path is taken,
 * and Cheer relies on it too.
 */
#include "game/flow/Striker.h"

#include <string>

#include "game/ball/Ball.h"
#include "game/flow/GameManagement.h"
#include "game/sound/AudioBox.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "util/GameEngineAnimatedCharacter.h"

namespace kickabout {

// Shoot passes "KickBall" to Invoke as a string, so the name registered here and the one used
// there must change together.
void Striker::Describe(platform::TypeBuilder<Striker>& t) {
  t.Field("height", &Striker::height)
      .Field("kickDelay", &Striker::kickDelay)
      .Field("animator", &Striker::animator)
      .Field("animatedCharacter", &Striker::animatedCharacter)
      .Field("gameManagement", &Striker::gameManagement)
      .Method("Shoot", &Striker::Shoot)
      .Method("KickBall", &Striker::KickBall)
      .Method("Cheer", &Striker::Cheer);
}

// Fills only references that are still empty, so those set in content win and a later enable
// retries the missing ones.
void Striker::OnEnable() {
  if (!animator) animator = GetComponent<platform::Animator>();
  if (!animatedCharacter) animatedCharacter = GetComponent<GameEngineAnimatedCharacter>();
  if (!gameManagement) gameManagement = GameManagement::FindInScene();
}

void Striker::PositionToBall(StrikerPosition position, Ball& ball) {
  const bool left = position == StrikerPosition::LeftFromBall;
  transform().SetRotation(platform::Quaternion::Euler({0, left ? 90.0f : -90.0f, 0}));
  const platform::Vector3 b = ball.transform().position();
  // With the ball at x = 3, LeftFromBall gives x = 2.35 and RightFromBall gives 3.65.
  transform().SetPosition({b.x + (left ? -kDistanceXToBall : kDistanceXToBall),
                           ball.GetBottomPosition().y, transform().position().z});
}

platform::Animator* Striker::AnimatorWith(const char* name) {
  // Looked up here as well, so a call made before OnEnable still finds the animator.
  if (!animator) animator = GetComponent<platform::Animator>();
  platform::Animator* a = animator.get();
  return a && a->HasParameter(name) ? a : nullptr;
}

void Striker::Shoot() {
  if (platform::Animator* a = AnimatorWith("Shoot")) {
    a->SetTrigger("Shoot");
    // Returning here keeps the timer from adding a second KickBall to the animation's own.
    return;
  }
  platform::Log::Info("Striker '" + gameObject().name() +
                         "': no animator with a \"Shoot\" trigger; kicking after kickDelay");
  Invoke("KickBall", kickDelay);
}

void Striker::KickBall() {
  if (gameManagement) gameManagement->StrikerHitBall();
  AudioBox::Play(Sounds::Kick, 1.0f, 1.0f);
  // Also in the log, so a run without a sound device still shows when the foot met the ball.
  platform::Log::Info("Striker: sound Kick");
}

void Striker::Cheer() {
  if (platform::Animator* a = AnimatorWith("Cheer")) a->SetTrigger("Cheer");
}

platform::Vector3 Striker::GetScreenPosition() const {
  const platform::Camera* cam = platform::Camera::main();
  if (!cam) return {};
  platform::Vector3 p = cam->WorldToScreenPoint(transform().position());
  p.z = 0.0f;
  return p;
}

}  // namespace kickabout
