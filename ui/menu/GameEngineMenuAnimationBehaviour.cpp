/*
 * Translates animator state callbacks into the panel's lifecycle calls. Entering the opening state
 * reports open, the end of its first pass reports opened, and entering and leaving the closing
 * state report close and closed. The behaviours hold no state of their own: they look the panel up
 * on each callback, and its didOpen flag limits the opened report to one per opening.
 */
#include "ui/menu/GameEngineMenuAnimationBehaviour.h"

#include "platform/anim/AnimatorBehaviours.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "ui/menu/GameEngineMenu.h"
#include "ui/menu/GameEngineMenuManager.h"
#include "ui/menu/GameEnginePanelSpinner.h"

namespace kickabout {

namespace {
GameEngineMenu* MenuOf(platform::Animator& animator) {
  return animator.gameObject().GetComponent<GameEngineMenu>();
}
}  // namespace

void GameEngineMenuAnimationBehaviourOpen::OnStateEnter(platform::Animator& animator,
                                                        const platform::AnimatorStateInfo&) {
  GameEngineMenu* menu = MenuOf(animator);
  if (!menu) return;
  menu->_OnMenuOpen();
  // Re-arms OnStateUpdate for this opening. If the flag stayed true from the last time, the opened
  // report would be skipped when the panel is opened again.
  menu->didOpen = false;
  animator.SetBool("DidOpen", false);
}

void GameEngineMenuAnimationBehaviourOpen::OnStateUpdate(platform::Animator& animator,
                                                         const platform::AnimatorStateInfo& state) {
  GameEngineMenu* menu = MenuOf(animator);
  // At a normalizedTime of 0.98 nothing happens, at 1.02 the code below runs, and on later frames
  // didOpen stops it here.
  if (!menu || menu->didOpen || state.normalizedTime < 1.0f) return;
  menu->didOpen = true;
  animator.SetBool("DidOpen", true);
  menu->_OnMenuOpened();
}

void GameEngineMenuAnimationBehaviourClose::OnStateEnter(platform::Animator& animator,
                                                         const platform::AnimatorStateInfo&) {
  if (GameEngineMenu* menu = MenuOf(animator)) menu->_OnMenuClose();
}

void GameEngineMenuAnimationBehaviourClose::OnStateExit(platform::Animator& animator,
                                                        const platform::AnimatorStateInfo&) {
  if (GameEngineMenu* menu = MenuOf(animator)) menu->_OnMenuClosed();
}

void RegisterMenuFrameworkTypes() {
  platform::TypeOf<GameEngineMenu>();
  platform::TypeOf<GameEngineMenuManager>();
  platform::TypeOf<GameEnginePanelSpinner>();
  // Both names are registered together, so testing one is enough to skip both on a repeated call.
  if (!platform::AnimatorBehaviours::IsRegistered("GameEngineMenuAnimationBehaviourOpen")) {
    platform::AnimatorBehaviours::Register<GameEngineMenuAnimationBehaviourOpen>(
        "GameEngineMenuAnimationBehaviourOpen");
    platform::AnimatorBehaviours::Register<GameEngineMenuAnimationBehaviourClose>(
        "GameEngineMenuAnimationBehaviourClose");
  }
}

}  // namespace kickabout
