#include "game/flow/Striker.h"

#include "game/ball/Ball.h"
#include "game/flow/GameManagement.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"

namespace kickabout {

void Striker::Describe(platform::TypeBuilder<Striker>& t) {
  t.Field("height", &Striker::height)
      .Field("kickDelay", &Striker::kickDelay)
      .Method("KickBall", &Striker::KickBall);
}

void Striker::OnEnable() {
  if (gameManagement) return;
  gameManagement = GameManagement::FindInScene();
}

void Striker::PositionToBall(StrikerPosition position, Ball& ball) {
  const bool left = position == StrikerPosition::LeftFromBall;
  transform().SetRotation(platform::Quaternion::Euler({0, left ? 90.0f : -90.0f, 0}));
  const platform::Vector3 b = ball.transform().position();
  transform().SetPosition({b.x + (left ? -kDistanceXToBall : kDistanceXToBall),
                           ball.GetBottomPosition().y, transform().position().z});
}

void Striker::Shoot() { Invoke("KickBall", kickDelay); }

void Striker::KickBall() {
  if (gameManagement) gameManagement->StrikerHitBall();
}

}  // namespace kickabout
