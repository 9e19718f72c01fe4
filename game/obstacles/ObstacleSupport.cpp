/*
 * Answers two questions for the obstacles: whether a collider or object is the ball, and whether
 * sound is on.
 */
#include "game/obstacles/ObstacleSupport.h"

#include "game/ball/Ball.h"
#include "game/progress/StorageManager.h"
#include "game/sound/AudioBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout {

Ball* BallOf(const platform::Collider& collider) {
  // The body's object is tried first, since the collider may sit on a different object from the
  // Ball component.
  if (platform::Rigidbody* body = collider.attachedRigidbody())
    if (Ball* b = body->gameObject().GetComponent<Ball>()) return b;
  return collider.gameObject().GetComponent<Ball>();
}

bool IsBallObject(const platform::GameObject& go) {
  return go.CompareTag("Ball") || go.GetComponent<Ball>() != nullptr;
}

bool ObstacleAudioEnabled() {
  if (AudioBox* box = AudioBox::Find()) return box->IsAudioEnabled();
  // With nothing stored, the default of 1 counts as sound on.
  return platform::Preferences::GetInt(StorageManager::keyAudio, 1) != 0;
}

}  // namespace kickabout
