/*
 * Moves an object to a set sibling position in Awake; an object without a parent is left alone.
 */
#include "ui/view/GameEngineSetSiblingIndex.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

void GameEngineSetSiblingIndex::Describe(platform::TypeBuilder<GameEngineSetSiblingIndex>& t) {
  t.Field("index", &GameEngineSetSiblingIndex::index)
      .Field("fromEnd", &GameEngineSetSiblingIndex::fromEnd);
}

void GameEngineSetSiblingIndex::Awake() {
  platform::Transform& self = transform();
  const platform::Transform* parent = self.parent();
  if (!parent) return;
  // With five children and index 1 from the end: 5 - 1 - 1 = 3.
  self.SetSiblingIndex(fromEnd ? parent->childCount() - index - 1 : index);
}

}  // namespace kickabout
