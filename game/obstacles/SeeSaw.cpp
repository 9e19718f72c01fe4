/*
 * Finds the board's body once in Awake and, on Neutralize, sets it level and stops it. Without a
 * body it logs a warning and the reset does nothing.
 */
#include "game/obstacles/SeeSaw.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout {

void SeeSaw::Describe(platform::TypeBuilder<SeeSaw>& t) {
  t.Field("rigidbody", &SeeSaw::rigidbody).Method("Neutralize", &SeeSaw::Neutralize);
}

void SeeSaw::Awake() {
  if (!rigidbody) rigidbody = gameObject().GetComponentInChildren<platform::Rigidbody>(true);
  if (!rigidbody) platform::Log::Warning("SeeSaw: '" + name() + "' has no board body");
}

void SeeSaw::Neutralize() {
  platform::Rigidbody* board = rigidbody.get();
  if (!board) return;
  // The rotation is set on both the transform and the body, and the velocities are then cleared so
  // that the board does not swing on from the previous attempt.
  board->transform().SetRotation(platform::Quaternion::identity());
  board->MoveRotation(platform::Quaternion::identity());
  board->SetVelocity(platform::Vector3::zero());
  board->SetAngularVelocity(platform::Vector3::zero());
}

}  // namespace kickabout
