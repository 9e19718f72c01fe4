/*
 * Turns the active children of a container into an indexed list and writes explicit focus links
 * between them. RebuildNavigation refreshes that list first, then picks list or grid mode and
 * links by index. The index setters drop positions outside the list and resolve the target to one
 * selectable, while the link itself is written to all focusables under the source item. The
 * indices are valid only until the children change, so a rebuild has to follow any change of
 * content.
 */
#include "ui/focus/GameEngineNavigatableContent.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/focus/GameEngineFocusable.h"
#include "ui/layout/GameEngineFlowLayoutGroup.h"

namespace kickabout {

// Ignores its argument and answers with the selectable on its own object; being virtual, it lets a
// subclass name another one.
platform::Selectable* GameEngineFocusableSelect::GetFocusable(bool) {
  return gameObject().GetComponent<platform::Selectable>();
}

void GameEngineNavigatableContent::Describe(
    platform::TypeBuilder<GameEngineNavigatableContent>& t) {
  t.Field("content", &GameEngineNavigatableContent::content)
      .Field("columnCount", &GameEngineNavigatableContent::columnCount)
      .Method("RebuildNavigation", &GameEngineNavigatableContent::RebuildNavigation);
}

void GameEngineNavigatableContent::Awake() {
  if (!content) platform::Log::Error("Warning: content of GameEngineNavigatableContent not set");
}

// A GameEngineFocusableSelect decides alone: if it answers null, the item's own selectable is not
// tried.
platform::Selectable* GameEngineNavigatableContent::GetFocusable(platform::GameObject* item) {
  if (!item) return nullptr;
  if (auto* select = item->GetComponent<GameEngineFocusableSelect>())
    return select->GetFocusable(true);
  return item->GetComponent<platform::Selectable>();
}

// A flow layout group wins even when its count is zero; columnCount is read only without one.
int GameEngineNavigatableContent::Columns() const {
  if (content)
    if (auto* flow = content->gameObject().GetComponent<GameEngineFlowLayoutGroup>())
      return flow->columnCount;
  return columnCount;
}

// Inactive children get no index: with A, hidden B and C, A is 0 and C is 1, so A links straight
// to C.
void GameEngineNavigatableContent::RebuildFocusableNodesList() {
  focusableNodes.clear();
  if (!content) return;
  for (platform::Transform* c : content->transform().children())
    if (c->gameObject().activeSelf()) focusableNodes.emplace_back(&c->gameObject());
}

namespace {
template <class Fn>
void ForEachFocusable(platform::GameObject* item, Fn&& fn) {
  if (!item) return;
  for (GameEngineFocusable* f : item->GetComponentsInChildren<GameEngineFocusable>(true)) fn(*f);
}
}  // namespace

void GameEngineNavigatableContent::SetNavigationUp(platform::GameObject* item,
                                                   platform::Selectable* next) {
  ForEachFocusable(item, [&](GameEngineFocusable& f) { f.SetNavigationUp(next); });
}
void GameEngineNavigatableContent::SetNavigationDown(platform::GameObject* item,
                                                     platform::Selectable* next) {
  ForEachFocusable(item, [&](GameEngineFocusable& f) { f.SetNavigationDown(next); });
}
void GameEngineNavigatableContent::SetNavigationLeft(platform::GameObject* item,
                                                     platform::Selectable* next) {
  ForEachFocusable(item, [&](GameEngineFocusable& f) { f.SetNavigationLeft(next); });
}
void GameEngineNavigatableContent::SetNavigationRight(platform::GameObject* item,
                                                      platform::Selectable* next) {
  ForEachFocusable(item, [&](GameEngineFocusable& f) { f.SetNavigationRight(next); });
}

// Generates the index overload for each direction. An index out of range leaves the existing link
// untouched, which lets the list branch below pass i - 1 and i + 1 without checks of its own.
#define KB_NAV_INDEX(Dir)                                                            \
  void GameEngineNavigatableContent::SetNavigation##Dir(int from, int to) {          \
    const int n = static_cast<int>(focusableNodes.size());                           \
    if (from < 0 || from >= n || to < 0 || to >= n) return;                          \
    SetNavigation##Dir(focusableNodes[static_cast<size_t>(from)].get(),              \
                       GetFocusable(focusableNodes[static_cast<size_t>(to)].get())); \
  }
KB_NAV_INDEX(Up)
KB_NAV_INDEX(Down)
KB_NAV_INDEX(Left)
KB_NAV_INDEX(Right)
#undef KB_NAV_INDEX

void GameEngineNavigatableContent::RebuildNavigation() {
  RebuildFocusableNodesList();
  const int n = static_cast<int>(focusableNodes.size());
  const bool flow = content && content->gameObject().GetComponent<GameEngineFlowLayoutGroup>();
  const int c = Columns();
  if (!flow && columnCount <= 0) {
    for (int i = 0; i < n; ++i) {
      SetNavigationDown(i, i + 1);  // ignored for the last item
      SetNavigationUp(i, i - 1);    // ignored for the first
    }
    return;
  }
  // Only a flow layout group without a positive column count gets here; the return also keeps the
  // % below from dividing by zero.
  if (c <= 0) return;
  for (int i = 0; i < n; ++i) {
    // Clamping keeps targets in the list. With 8 items in 3 columns, item 4 links to 1 and 7, item
    // 1 goes up to 0, and item 6 goes down to 7.
    SetNavigationUp(i, std::max(0, i - c));
    SetNavigationDown(i, std::min(n - 1, i + c));
    // The remainder grows only within a row. With 3 columns, item 1 links right (1 < 2) but item 2
    // does not (2 < 0 fails).
    if (i % c < (i + 1) % c) SetNavigationRight(i, std::min(n - 1, i + 1));
    // C++'s % keeps the dividend's sign, as the rule wants: item 0 gets itself on the left.
    if ((i - 1) % c < i % c) SetNavigationLeft(i, std::max(0, i - 1));
  }
}

}  // namespace kickabout
