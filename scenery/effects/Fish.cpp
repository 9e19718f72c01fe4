/*
 * Circles a body around this object by posing the body once, in Start, and then turning only the
 * centre, which carries its child along.
 */
#include "scenery/effects/Fish.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace kickabout {

using platform::Quaternion;
using platform::Vector3;

void Fish::Describe(platform::TypeBuilder<Fish>& t) {
  t.Field("speed", &Fish::speed).Field("radius", &Fish::radius).Field("body", &Fish::body);
}

void Fish::Awake() {
  random_.Seed(ScenerySeed(0xf154 + static_cast<uint32_t>(instanceId())));
  if (!body && transform().childCount() > 0) body = transform().GetChild(0);
}

// The heading depends on the sign of speed and the offset on radius, so changing either later
// needs another call.
void Fish::PlaceBody() {
  platform::Transform* b = body.get();
  if (!b) return;
  const Vector3 out{radius, 0, 0};
  // The way a point on the circle moves while the centre turns by -speed, in the centre's frame.
  const Vector3 ahead = Quaternion::Euler(0, speed >= 0 ? -1.0f : 1.0f, 0) * out - out;
  b->SetLocalPosition(out);
  // With radius 0 there is no direction to face, so the body keeps its rotation.
  if (ahead.Magnitude() > 1e-6f) b->SetLocalRotation(Quaternion::LookRotation(ahead.Normalized()));
}

void Fish::Start() {
  rotation = random_.Range(0.0f, 360.0f);
  PlaceBody();
  transform().SetLocalRotation(Quaternion::Euler(0, rotation, 0));
}

void Fish::Step(float dt) {
  rotation -= speed * dt;
  // A single wrap is enough while a step stays under 360 degrees: 10 - 15 = -5 becomes 355.
  if (rotation < 0.0f) rotation += 360.0f;
  if (rotation >= 360.0f) rotation -= 360.0f;
  transform().SetLocalRotation(Quaternion::Euler(0, rotation, 0));
}

void Fish::Update() { Step(platform::Time::deltaTime()); }

}  // namespace kickabout
