/*
 * Blows a ball along a fixed direction that Awake works out from the frame and the stream box. The
 * trigger callbacks remember which ball is in the stream, and FixedUpdate pushes that ball with a
 * force that weakens with distance. The propeller turns in Update and has no effect on the push.
 */
#include "game/obstacles/Fan.h"

#include <algorithm>

#include "game/ball/Ball.h"
#include "game/obstacles/ObstacleSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "util/GameEngineMath.h"

namespace kickabout {

using platform::Vector3;

void Fan::Describe(platform::TypeBuilder<Fan>& t) {
  t.Field("propeller", &Fan::propeller)
      .Field("frame", &Fan::frame)
      .Field("collider", &Fan::collider)
      .Field("audioSource", &Fan::audioSource)
      .Field("strength", &Fan::strength);
}

void Fan::Awake() {
  if (!collider) collider = GetComponent<platform::BoxCollider>();
  if (!frame) frame = &transform();
  platform::BoxCollider* stream = collider.get();
  if (!stream) {
    platform::Log::Error("Fan: '" + name() + "' has no air-stream BoxCollider; it does not blow");
    return;
  }
  const platform::Transform& st = stream->transform();
  // The box's local y size times its world scale: a size of 4 at scale 1.5 gives 6 metres.
  maxDistance = stream->size.y * st.lossyScale().y;
  const Vector3 streamCentre = st.TransformPoint(stream->center);
  const Vector3 d = streamCentre - frame->position();
  // Two points this close give no direction to normalise, so the stream's own up axis is used
  // instead.
  if (d.Magnitude() < 1e-5f) {
    platform::Log::Warning("Fan: '" + name() +
                           "': the stream's centre sits on the frame; it blows along its up axis");
    directionVector = st.up();
  } else {
    directionVector = d.Normalized();
  }
  if (platform::AudioSource* s = audioSource.get()) {
    if (ObstacleAudioEnabled()) {
      s->loop = true;
      s->Play();
    } else {
      s->Stop();
    }
  }
}

Vector3 Fan::ForceAt(Vector3 ballPosition) const {
  const float d = frame ? (ballPosition - frame->position()).Magnitude() : 0.0f;
  // Keeps the far end beyond the near one, so the range below has a width even when maxDistance is
  // 0.
  const float far = std::max(maxDistance, NEAR_DISTANCE + 1e-3f);
  // With maxDistance 6.1, a ball 3.1 metres away is halfway along the range: f is 0.875, or 437.5
  // newtons at strength 500.
  const float f =
      GameEngineMath::ScaleValueWithSourceClamped(d, NEAR_DISTANCE, far, 1.0f, FAR_FACTOR);
  // Dropping z keeps the fan from pushing the ball sideways out of the x-y plane; the rest is not
  // rescaled to make up for it.
  return {f * strength * directionVector.x, f * strength * directionVector.y, 0.0f};
}

void Fan::Update() {
  if (platform::Transform* p = propeller.get())
    p->Rotate({0, PROPELLER_SPEED * platform::Time::deltaTime(), 0}, true);
}

void Fan::FixedUpdate() {
  Ball* ball = ballInStream_.get();
  if (!ball || !ball->rigidBody || !ball->isActiveAndEnabled()) return;
  ball->rigidBody->AddForce(ForceAt(ball->transform().position()));
}

void Fan::OnTriggerEnter(platform::Collider& other) {
  if (Ball* b = BallOf(other)) ballInStream_ = b;
}

void Fan::OnTriggerExit(platform::Collider& other) {
  // Another ball leaving must not stop the push on the one being tracked.
  if (Ball* b = BallOf(other); b && ballInStream_.get() == b) ballInStream_.Reset();
}

// Forgets the ball so that a fan enabled again does not push one that has since left the stream.
void Fan::OnDisable() { ballInStream_.Reset(); }

}  // namespace kickabout
