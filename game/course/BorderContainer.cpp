/*
 * Registers the four border markers by name as described fields, the same references that
 * HasBorders tests for being set.
 */
#include "game/course/BorderContainer.h"

#include "platform/core/TypeBuilder.h"

namespace kickabout {

void BorderContainer::Describe(platform::TypeBuilder<BorderContainer>& t) {
  t.Field("borderBottom", &BorderContainer::borderBottom)
      .Field("borderTop", &BorderContainer::borderTop)
      .Field("borderLeft", &BorderContainer::borderLeft)
      .Field("borderRight", &BorderContainer::borderRight);
}

}  // namespace kickabout
