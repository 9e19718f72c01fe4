#pragma once
// Builds the explicit focus links of a list or grid: the direct, active children of `content`
// are the items; RebuildNavigation links each item's GameEngineFocusable components (every one in
// the item's subtree) up/down as a list, or, when `content` carries a flow layout group with
// columns, up/down/left/right as a grid of that many columns. Call RebuildNavigation after
// filling the content.
//
// GameEngineFocusableSelect on an item names the selectable that takes the focus for it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class GameObject;
class RectTransform;
class Selectable;
}  // namespace platform

namespace kickabout {

class GameEngineFocusableSelect : public platform::Component {
  KB_COMPONENT(GameEngineFocusableSelect, platform::Component)
 public:
  virtual platform::Selectable* GetFocusable(bool ifActiveOnly);
  static void Describe(platform::TypeBuilder<GameEngineFocusableSelect>&) {}
};

class GameEngineNavigatableContent : public platform::Component {
  KB_COMPONENT(GameEngineNavigatableContent, platform::Component)

 public:
  platform::Ref<platform::RectTransform> content;
  std::vector<platform::Ref<platform::GameObject>> focusableNodes;
  /// Columns of the grid when `content` has no flow layout group to tell (0: a list).
  int columnCount = 0;

  void Awake() override;
  virtual void RebuildFocusableNodesList();
  virtual void RebuildNavigation();
  void SetNavigationUp(int from, int to);
  void SetNavigationDown(int from, int to);
  void SetNavigationLeft(int from, int to);
  void SetNavigationRight(int from, int to);
  /// Sets the direction on every focusable in the item's subtree.
  void SetNavigationUp(platform::GameObject* item, platform::Selectable* next);
  void SetNavigationDown(platform::GameObject* item, platform::Selectable* next);
  void SetNavigationLeft(platform::GameObject* item, platform::Selectable* next);
  void SetNavigationRight(platform::GameObject* item, platform::Selectable* next);
  /// The item's GameEngineFocusableSelect answer, else its own selectable.
  static platform::Selectable* GetFocusable(platform::GameObject* item);
  /// The grid's columns: the flow layout group's, else columnCount.
  int Columns() const;

  static void Describe(platform::TypeBuilder<GameEngineNavigatableContent>& t);
};

}  // namespace kickabout
