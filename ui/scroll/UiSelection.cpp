/*
 * Answers focus and button questions for UI code without keeping state of its own. Both input
 * queries try the awake input service first and fall back to the platform's event system or input
 * mapping, so IsAwake must be asked before Instance.
 */
#include "ui/scroll/UiSelection.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputPlayer.h"
#include "platform/ui/EventSystem.h"
#include "ui/input/GameEngineInput.h"

namespace kickabout::uiselection {

platform::GameObject* SelectedObject() {
  // The input service owns the selection when it runs; tools and tests without it read the
  // event system, which the service reads too.
  if (GameEngineInput::IsAwake())
    if (GameEngineInput* input = GameEngineInput::Instance()) return input->selectedObject();
  platform::EventSystem* events = platform::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

bool ActionDownAnyPlayer(const std::string& action) {
  if (action.empty()) return false;
  if (GameEngineInput::IsAwake())
    if (GameEngineInput* input = GameEngineInput::Instance())
      return input->GetButtonDown(action, -1);
  platform::InputMapping* map = platform::InputMapping::Current();
  // An action the map does not define ends here, before any player is asked about it.
  if (!map || !map->FindAction(action)) return false;
  for (const auto& player : map->players())
    if (player && player->GetButtonDown(action)) return true;
  return false;
}

bool IsInside(const platform::GameObject* node, const platform::GameObject* root) {
  if (!node || !root) return false;
  // Climbs from the node itself through its parents, so a node counts as inside itself; active
  // state plays no part.
  for (const platform::Transform* t = &node->transform(); t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

}  // namespace kickabout::uiselection
