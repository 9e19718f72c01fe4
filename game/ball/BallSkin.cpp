/*
 * Switches one ball type's looks on and off at three levels: the whole object, the mesh alone or
 * the trail alone. The mesh and trail references are filled from the children, inactive ones
 * included, in Awake or in the method that first needs them, and a reference set beforehand is
 * kept. Trail calls share one lookup that may return null, so a skin without a trail logs a
 * warning and otherwise does nothing.
 */
#include "game/ball/BallSkin.h"

#include "platform/audio/AudioClipField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace kickabout {

void BallSkin::Describe(platform::TypeBuilder<BallSkin>& t) {
  t.Field("key", &BallSkin::key)
      .Field("initialCount", &BallSkin::initialCount)
      .Field("ballSkinType", &BallSkin::ballSkinType)
      .Field("redeemOnActivate", &BallSkin::redeemOnActivate)
      .Field("unlimited", &BallSkin::unlimited)
      .Field("immediateRedeem", &BallSkin::immediateRedeem)
      .Field("amountForVideo", &BallSkin::amountForVideo)
      .Field("explodable", &BallSkin::explodable)
      .Field("needsZeroRotationForShot", &BallSkin::needsZeroRotationForShot)
      .Field("clipFirstBounce", &BallSkin::clipFirstBounce)
      .Field("displayName", &BallSkin::displayName)
      .Field("particleColorMin", &BallSkin::particleColorMin)
      .Field("particleColorMax", &BallSkin::particleColorMax)
      .Field("meshRenderer", &BallSkin::meshRenderer)
      .Field("trailRenderer", &BallSkin::trailRenderer)
      .Field("velocityFactorXOnFirstBounce", &BallSkin::velocityFactorXOnFirstBounce)
      .Field("velocityFactorYOnFirstBounce", &BallSkin::velocityFactorYOnFirstBounce)
      .Field("velocityFactorYOnFurtherBounces", &BallSkin::velocityFactorYOnFurtherBounces)
      .Field("rollOutFactor", &BallSkin::rollOutFactor)
      .Field("windResilenceFactor", &BallSkin::windResilenceFactor)
      .Field("boostJumpY", &BallSkin::boostJumpY)
      .Field("predictionTimeStep", &BallSkin::predictionTimeStep);
}

void BallSkin::Awake() {
  if (!meshRenderer) meshRenderer = GetComponentInChildren<platform::MeshRenderer>(true);
  if (!trailRenderer) trailRenderer = GetComponentInChildren<platform::TrailRenderer>(true);
}

void BallSkin::Show(bool show) { gameObject().SetActive(show); }

void BallSkin::SetVisible(bool visible) {
  // Repeats the Awake lookup so that a call arriving before Awake still finds the mesh; without a
  // mesh the call has no effect.
  if (!meshRenderer) meshRenderer = GetComponentInChildren<platform::MeshRenderer>(true);
  if (platform::MeshRenderer* m = meshRenderer.get()) m->SetEnabled(visible);
}

platform::TrailRenderer* BallSkin::Trail() {
  if (!trailRenderer) trailRenderer = GetComponentInChildren<platform::TrailRenderer>(true);
  if (!trailRenderer) platform::Log::Warning("NO TRAILRENDERER FOUND: " + displayName);
  return trailRenderer.get();
}

void BallSkin::EnableTrail(bool enable) {
  if (platform::TrailRenderer* t = Trail()) {
    t->SetEnabled(enable);
    // Disabling also drops the points recorded so far, so the old streak can't reappear when the
    // trail is enabled again.
    if (!enable) t->Clear();
  }
}

// Rendering and emission are separate: (true, false) keeps the trail enabled but adds no new
// points. Each half does its own lookup, so a missing trail is warned about twice.
void BallSkin::EnableTrail(bool enable, bool emit) {
  EnableTrail(enable);
  EmitTrail(emit);
}

void BallSkin::EmitTrail(bool emit) {
  if (platform::TrailRenderer* t = Trail()) t->emitting = emit;
}

}  // namespace kickabout
