#pragma once
// What an animated character tells its owner when it turns into a ragdoll. The owner (a game
// component, for instance) implements it and hands itself to the character through
// GameEngineAnimatedCharacter::SetCharacterDelegate or InstantiateCharacter.
namespace platform {
class Rigidbody;
}

namespace kickabout {

class GameEngineAnimatedCharacter;

class IGameEngineAnimatedCharacter {
 public:
  virtual ~IGameEngineAnimatedCharacter() = default;
  /// Called once per ragdoll body, in the order of ragdollBodyParts, right after the body
  /// became dynamic and its collider was enabled (a good moment to push it). Main thread.
  virtual void EnableRagdollForBody(platform::Rigidbody& body,
                                    GameEngineAnimatedCharacter& character) = 0;
};

}  // namespace kickabout
