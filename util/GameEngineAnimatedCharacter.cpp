/*
 * Switches a character between animation and physics, and makes copies of it under other parents.
 * Awake gathers the eleven body references into ragdollBodyParts, which both switches then walk,
 * skipping missing parts. EnableAnimation turns the animator on, freezes the bodies and
 * deactivates the pelvis object; EnableRagdoll undoes these steps and tells the delegate about
 * each released body. InstantiateCharacter clones the object and hands the clone its animator and
 * delegate.
 */
#include "util/GameEngineAnimatedCharacter.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "util/IGameEngineAnimatedCharacter.h"

namespace kickabout {

using namespace platform;

// ragdollBodyParts is not described here; Awake builds it from the body fields.
void GameEngineAnimatedCharacter::Describe(TypeBuilder<GameEngineAnimatedCharacter>& t) {
  using C = GameEngineAnimatedCharacter;
  t.Field("bonePelvis", &C::bonePelvis)
      .Field("boneLeftHips", &C::boneLeftHips)
      .Field("boneLeftKnee", &C::boneLeftKnee)
      .Field("boneLeftFoot", &C::boneLeftFoot)
      .Field("boneRightHips", &C::boneRightHips)
      .Field("boneRightKnee", &C::boneRightKnee)
      .Field("boneRightFoot", &C::boneRightFoot)
      .Field("boneLeftArm", &C::boneLeftArm)
      .Field("boneLeftElbow", &C::boneLeftElbow)
      .Field("boneLeftHand", &C::boneLeftHand)
      .Field("boneRightArm", &C::boneRightArm)
      .Field("boneRightElbow", &C::boneRightElbow)
      .Field("boneRightHand", &C::boneRightHand)
      .Field("boneMiddleSpine", &C::boneMiddleSpine)
      .Field("boneHead", &C::boneHead)
      .Field("totalMass", &C::totalMass)
      .Field("strength", &C::strength)
      .Field("bodyPelvis", &C::bodyPelvis)
      .Field("bodyLeftHips", &C::bodyLeftHips)
      .Field("bodyLeftKnee", &C::bodyLeftKnee)
      .Field("bodyRightHips", &C::bodyRightHips)
      .Field("bodyRightKnee", &C::bodyRightKnee)
      .Field("bodyLeftArm", &C::bodyLeftArm)
      .Field("bodyLeftElbow", &C::bodyLeftElbow)
      .Field("bodyRightArm", &C::bodyRightArm)
      .Field("bodyRightElbow", &C::bodyRightElbow)
      .Field("bodyMiddleSpine", &C::bodyMiddleSpine)
      .Field("bodyHead", &C::bodyHead)
      .Field("transformLeftHand", &C::transformLeftHand)
      .Field("transformRightHand", &C::transformRightHand)
      .Field("transformLeftFoot", &C::transformLeftFoot)
      .Field("transformRightFoot", &C::transformRightFoot)
      .Field("avatar", &C::avatar)
      .Field("meshRenderer", &C::meshRenderer)
      .Field("parentAnimator", &C::parentAnimator)
      .Field("isRagdoll", &C::isRagdoll)
      .Field("isAnimated", &C::isAnimated)
      .Method("EnableAnimation", &C::EnableAnimation)
      .Method("EnableRagdoll", &C::EnableRagdoll);
}

// The delegate is a plain pointer and is not owned. If it is also a platform Object, its alive
// token is kept so that characterDelegate can notice its destruction; any other delegate has to be
// cleared by the caller before it goes.
void GameEngineAnimatedCharacter::SetCharacterDelegate(IGameEngineAnimatedCharacter* d) {
  delegate_ = d;
  delegateAlive_.reset();
  delegateTracked_ = false;
  if (auto* obj = dynamic_cast<Object*>(d)) {
    delegateAlive_ = obj->aliveToken();
    delegateTracked_ = true;
  }
}

IGameEngineAnimatedCharacter* GameEngineAnimatedCharacter::characterDelegate() const {
  // The flag is needed because a delegate without a token would also read as expired.
  if (delegateTracked_ && delegateAlive_.expired()) return nullptr;
  return delegate_;
}

void GameEngineAnimatedCharacter::FillRagdollBodyParts() {
  ragdollBodyParts = {bodyPelvis,   bodyLeftHips,   bodyLeftKnee,  bodyRightHips,
                      bodyRightKnee, bodyLeftArm,   bodyLeftElbow, bodyRightArm,
                      bodyRightElbow, bodyMiddleSpine, bodyHead};
  // Same order as ragdollBodyParts above: the loop pairs the two by index, so a change to one list
  // must be made in both.
  static const char* const kNames[RAGDOLL_BODY_COUNT] = {
      "bodyPelvis",   "bodyLeftHips", "bodyLeftKnee",   "bodyRightHips",   "bodyRightKnee", "bodyLeftArm",
      "bodyLeftElbow", "bodyRightArm", "bodyRightElbow", "bodyMiddleSpine", "bodyHead"};
  std::string missing;
  for (int i = 0; i < RAGDOLL_BODY_COUNT; ++i)
    if (!ragdollBodyParts[static_cast<size_t>(i)]) missing += std::string(missing.empty() ? "" : ", ") + kNames[i];
  if (!missing.empty())
    Log::Warning("GameEngineAnimatedCharacter: \"" + name() + "\" has no " + missing +
                 "; those parts stay out of the ragdoll");
}

void GameEngineAnimatedCharacter::Awake() {
  FillRagdollBodyParts();
  // Needs the list filled just before; with an empty one no body would be frozen at the start.
  EnableAnimation();
}

void GameEngineAnimatedCharacter::EnableAnimation() {
  if (Animator* a = parentAnimator.get()) a->SetEnabled(true);
  for (const Ref<Rigidbody>& ref : ragdollBodyParts) {
    Rigidbody* body = ref.get();
    if (!body) continue;
    // Motion from an earlier ragdoll is cleared before the body goes kinematic, so it is not
    // carried into the next one.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    body->isKinematic = true;
    if (auto* c = body->GetComponent<Collider>()) c->SetEnabled(false);
  }
  isRagdoll = false;
  isAnimated = true;
  if (Transform* pelvis = bonePelvis.get()) pelvis->gameObject().SetActive(false);
}

void GameEngineAnimatedCharacter::EnableRagdoll() {
  isRagdoll = true;
  // Activated before the bodies are released, so those under the pelvis are live when the delegate
  // hears of them.
  if (Transform* pelvis = bonePelvis.get()) pelvis->gameObject().SetActive(true);
  // A running animator would keep writing the bones' pose against the physics.
  if (Animator* a = parentAnimator.get()) a->SetEnabled(false);
  // Bodies are gathered first: a delegate may change the character while it is told.
  std::vector<Rigidbody*> bodies;
  for (const Ref<Rigidbody>& ref : ragdollBodyParts)
    if (Rigidbody* body = ref.get()) bodies.push_back(body);
  for (Rigidbody* body : bodies) {
    body->isKinematic = false;
    if (auto* c = body->GetComponent<Collider>()) c->SetEnabled(true);
    // Looked up again for each body, since the previous call may have destroyed or replaced the
    // delegate. The body is already dynamic here, so the delegate can act on it at once.
    if (IGameEngineAnimatedCharacter* d = characterDelegate()) d->EnableRagdollForBody(*body, *this);
  }
}

// Returns the copy's component, or null if copying failed, with the animator switched back on. A
// null animator is allowed and leaves the copy without one.
GameEngineAnimatedCharacter* GameEngineAnimatedCharacter::InstantiateCharacter(
    Transform* parent, IGameEngineAnimatedCharacter* animatedCharacterInterface, Vector3 position,
    Quaternion rotation, Animator* animator) {
  // Our animator needs no avatar (clips bind by transform path), so there is nothing to hand
  // over besides switching it off while the copy is made.
  if (animator) animator->SetEnabled(false);

  // The copy's character sits at the same place among its object's components as this one.
  const auto& mine = gameObject().components();
  size_t slot = 0;
  while (slot < mine.size() && mine[slot].get() != this) ++slot;

  GameObject* copy = Runtime::Current().Instantiate(gameObject(), parent);
  GameEngineAnimatedCharacter* character = nullptr;
  if (copy) {
    const auto& theirs = copy->components();
    // An object may hold several of these components: matching by slot picks the counterpart, and
    // the lookup by type is the fallback.
    if (slot < theirs.size()) character = dynamic_cast<GameEngineAnimatedCharacter*>(theirs[slot].get());
    if (!character) character = copy->GetComponent<GameEngineAnimatedCharacter>();
  }
  if (!character) {
    Log::Error("GameEngineAnimatedCharacter: could not copy \"" + name() + "\"");
    if (animator) animator->SetEnabled(true);
    return nullptr;
  }
  copy->transform().SetPositionAndRotation(position, rotation);
  copy->transform().SetAsFirstSibling();
  character->parentAnimator = animator;
  if (animator) {
    animator->SetEnabled(true);
    // Comes after the copy is in place under its parent, so that clip paths can resolve to the new
    // transforms.
    animator->Rebind();
  }
  character->SetCharacterDelegate(animatedCharacterInterface);
  return character;
}

}  // namespace kickabout
