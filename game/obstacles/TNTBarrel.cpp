/*
 * Removes the barrel either when ball selection is enabled or after it has set off a ball that
 * struck it. Nothing here activates it again.
 */
#include "game/obstacles/TNTBarrel.h"

#include "game/ball/Ball.h"
#include "game/course/GameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout {

void TNTBarrel::Describe(platform::TypeBuilder<TNTBarrel>& t) {
  t.Method("Neutralize", &TNTBarrel::Neutralize);
}

void TNTBarrel::Awake() { Neutralize(); }

void TNTBarrel::Neutralize() {
  GameProfile* profile = GameProfile::Instance();
  // Without a profile the barrel stays in play.
  if (profile && profile->IsBallSelectionEnabled()) gameObject().SetActive(false);
}

void TNTBarrel::OnCollisionEnter(const platform::Collision& collision) {
  platform::Rigidbody* body = collision.rigidbody();
  Ball* ball = body ? body->gameObject().GetComponent<Ball>() : nullptr;
  // A ball that has already burst neither explodes again nor uses up the barrel.
  if (!ball || ball->isBurst) return;
  ball->Explode();
  gameObject().SetActive(false);
}

}  // namespace kickabout
