#pragma once
// Marks a screen rectangle in which a touch may start aiming; `connectedShootButton` is the
// shoot button the area belongs to (the HUD shows the area only while that button is active),
// or none for an area that is always used.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class TouchArea : public platform::Component {
  KB_COMPONENT(TouchArea, platform::Component)

 public:
  platform::Ref<platform::GameObject> connectedShootButton;

  static void Describe(platform::TypeBuilder<TouchArea>& t);
};

}  // namespace kickabout
