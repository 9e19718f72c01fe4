/*
 * Describes the area's one field so that scene data can set it.
 */
#include "presentation/hud/TouchArea.h"

#include "platform/core/TypeBuilder.h"

namespace kickabout {

void TouchArea::Describe(platform::TypeBuilder<TouchArea>& t) {
  t.Field("connectedShootButton", &TouchArea::connectedShootButton);
}

}  // namespace kickabout
