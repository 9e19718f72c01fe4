#pragma once
// The padlock hanging from a locked course's goal in its menu presentation: it shows the stars
// the course needs, swings with its PadlockRotator once that has been nudged (this object's
// origin is the hinge point, so taking over the body's rotation turns it about the hinge), and
// plays its "Unlock" animation on request; the animation's last event calls
// OnUnlockAnimationFinished(), which hands the padlock to the handler given to Unlock().
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Animator;
class TextMesh;
}  // namespace platform

namespace kickabout {

class PadLock;
class PadlockRotator;

/// Told when a padlock's unlock animation has ended (the main menu).
class IPadLockHandler {
 public:
  virtual ~IPadLockHandler() = default;
  virtual void OnPadLockUnlockAnimationFinished(PadLock& padLock) = 0;
};

class PadLock : public platform::Component {
  KB_COMPONENT(PadLock, platform::Component)

 public:
  static constexpr const char* kUnlockTrigger = "Unlock";

  platform::Ref<platform::TextMesh> textMeshStars;
  /// Found in the scene when it first becomes active if the scene gives none.
  platform::Ref<PadlockRotator> padlockRotator;

  /// Writes the number of stars the course needs onto the padlock.
  void SetStars(int stars);
  /// The number on the padlock ("" without a star text).
  std::string starsText() const;
  /// Remembers the handler and starts the unlock animation.
  void Unlock(IPadLockHandler* handler);
  /// Called by the unlock animation's last event.
  void OnUnlockAnimationFinished();
  /// Shows or hides the padlock together with its rotator (a hidden body leaves the world).
  void Show(bool shown);
  IPadLockHandler* padlockHandler() const { return handler_; }

  void OnEnable() override;
  void FixedUpdate() override;
  static void Describe(platform::TypeBuilder<PadLock>& t);

 private:
  IPadLockHandler* handler_ = nullptr;
  /// The handler's component when it is one: a destroyed handler is never called.
  platform::Ref<platform::Component> handlerComponent_;
  bool handlerIsComponent_ = false;
};

}  // namespace kickabout
