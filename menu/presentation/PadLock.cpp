/*
 * Shows a course's star requirement on a padlock, mirrors the swing of a separate physics body and
 * reports the end of the unlock animation. Unlock() stores the handler and fires the trigger;
 * OnUnlockAnimationFinished() later passes this padlock to that handler. Without an Animator the
 * second step follows at once, inside Unlock().
 */
#include "menu/presentation/PadLock.h"

#include "menu/presentation/PadlockRotator.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

namespace kickabout {

void PadLock::Describe(platform::TypeBuilder<PadLock>& t) {
  t.Field("textMeshStars", &PadLock::textMeshStars)
      .Field("padlockRotator", &PadLock::padlockRotator)
      .Method("OnUnlockAnimationFinished", &PadLock::OnUnlockAnimationFinished);
}

void PadLock::OnEnable() {
  if (padlockRotator) return;
  // The rotator beside this padlock in its presentation first: another course's would swing
  // the wrong lock.
  if (platform::Transform* parent = transform().parent())
    padlockRotator = parent->gameObject().GetComponentInChildren<PadlockRotator>(true);
  // The search through the whole scene is the last resort, for a padlock with no parent or no
  // rotator under it.
  if (!padlockRotator) padlockRotator = platform::FindObjectOfType<PadlockRotator>(true);
}

void PadLock::SetStars(int stars) {
  if (textMeshStars) textMeshStars->text = std::to_string(stars);
}

std::string PadLock::starsText() const {
  return textMeshStars ? textMeshStars->text : std::string();
}

void PadLock::Show(bool shown) {
  gameObject().SetActive(shown);
  if (padlockRotator) padlockRotator->gameObject().SetActive(shown);
}

void PadLock::Unlock(IPadLockHandler* handler) {
  handler_ = handler;
  handlerComponent_ =
      platform::Ref<platform::Component>(dynamic_cast<platform::Component*>(handler));
  // Records whether the handler was a component at all: an empty reference later means "destroyed"
  // for a component, but is normal for any other handler.
  handlerIsComponent_ = handlerComponent_.get() != nullptr;
  if (auto* animator = GetComponent<platform::Animator>()) {
    animator->SetTrigger(kUnlockTrigger);
  } else {
    platform::Log::Warning("PadLock on '" + gameObject().name() +
                           "': no animator, unlocked at once");
    OnUnlockAnimationFinished();
  }
}

void PadLock::OnUnlockAnimationFinished() {
  IPadLockHandler* handler = handler_;
  if (!handler || (handlerIsComponent_ && !handlerComponent_)) return;
  // Cleared before the call, so a repeated animation event does nothing and the handler may start
  // another Unlock() from inside its callback.
  handler_ = nullptr;
  handler->OnPadLockUnlockAnimationFinished(*this);
}

void PadLock::FixedUpdate() {
  // Until the first nudge the padlock keeps the rotation it has in the scene.
  if (padlockRotator && padlockRotator->nuged) transform().SetRotation(padlockRotator->rotation());
}

}  // namespace kickabout
