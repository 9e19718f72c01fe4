#pragma once
// A rigged character that is either driven by its animator or falls as a physics ragdoll.
//
// Our engine has no skinned meshes: a character is a figure built from primitive
// MeshRenderers hung on a rig of transforms (the bones below), so `meshRenderer` is simply the
// main MeshRenderer of the figure. The ragdoll is eleven Rigidbodies (each with one Collider on
// the same object); while animated they are kinematic with their colliders off, as ragdoll they
// are dynamic with their colliders on.
//
// The pelvis bone's object is switched off while the character is animated and on while it is a
// ragdoll, so content should put the ragdoll rig (the bodies and what they carry) under the
// pelvis bone and keep what the animator moves elsewhere.
//
// Creation (Awake) fills ragdollBodyParts from the eleven body fields and switches to
// animation. Start and Update have nothing to do here; subclasses may override them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"

namespace platform {
class Transform;
class Rigidbody;
class Animator;
class MeshRenderer;
}  // namespace platform

namespace kickabout {

class IGameEngineAnimatedCharacter;

class GameEngineAnimatedCharacter : public platform::Component {
  KB_COMPONENT(GameEngineAnimatedCharacter, platform::Component)

 public:
  /// Number of ragdoll bodies; ragdollBodyParts always has this many slots (empty for bodies
  /// the content left out).
  static constexpr int RAGDOLL_BODY_COUNT = 11;

  // ---- bones (the rig the animator moves)
  platform::Ref<platform::Transform> bonePelvis, boneLeftHips, boneLeftKnee, boneLeftFoot,
      boneRightHips, boneRightKnee, boneRightFoot, boneLeftArm, boneLeftElbow, boneLeftHand,
      boneRightArm, boneRightElbow, boneRightHand, boneMiddleSpine, boneHead;

  float totalMass = 75.0f;  // kg, of the whole ragdoll (for tools that share it out)
  float strength = 0.0f;

  // ---- ragdoll bodies
  platform::Ref<platform::Rigidbody> bodyPelvis, bodyLeftHips, bodyLeftKnee, bodyRightHips,
      bodyRightKnee, bodyLeftArm, bodyLeftElbow, bodyRightArm, bodyRightElbow, bodyMiddleSpine,
      bodyHead;
  platform::Ref<platform::Transform> transformLeftHand, transformRightHand, transformLeftFoot,
      transformRightFoot;
  /// The eleven bodies in the order of the fields above; filled when the component is created.
  std::vector<platform::Ref<platform::Rigidbody>> ragdollBodyParts;

  /// Name of the character's avatar in content. Our animator binds clips by transform paths and
  /// needs no avatar, so this is only carried along.
  std::string avatar;
  platform::Ref<platform::MeshRenderer> meshRenderer;
  platform::Ref<platform::Animator> parentAnimator;

  bool isRagdoll = false;
  bool isAnimated = false;

  /// Who hears about ragdoll bodies; not owned. When the delegate is also a scene object
  /// (a component), the character notices its destruction and stops calling it; any other
  /// delegate must outlive the character or be cleared with SetCharacterDelegate(nullptr).
  void SetCharacterDelegate(IGameEngineAnimatedCharacter* d);
  IGameEngineAnimatedCharacter* characterDelegate() const;

  void Awake() override;

  /// Clones this character's object at the world `position` and `rotation`, makes the clone the
  /// first child of `parent` (a scene root when null), drives it with `animator` (which is
  /// rebound to its default state) and gives it `animatedCharacterInterface` as delegate.
  /// Returns the clone's character, or nullptr (with an error line) when cloning failed.
  virtual GameEngineAnimatedCharacter* InstantiateCharacter(
      platform::Transform* parent, IGameEngineAnimatedCharacter* animatedCharacterInterface,
      platform::Vector3 position, platform::Quaternion rotation, platform::Animator* animator);
  /// Animator on, bodies kinematic and still with colliders off, pelvis object off.
  virtual void EnableAnimation();
  /// Pelvis object on, animator off, bodies dynamic with colliders on; the delegate hears of
  /// each body.
  virtual void EnableRagdoll();

  static void Describe(platform::TypeBuilder<GameEngineAnimatedCharacter>& t);

 private:
  void FillRagdollBodyParts();

  IGameEngineAnimatedCharacter* delegate_ = nullptr;
  std::weak_ptr<void> delegateAlive_;
  bool delegateTracked_ = false;  // delegate_ is a scene object watched through delegateAlive_
};

}  // namespace kickabout
