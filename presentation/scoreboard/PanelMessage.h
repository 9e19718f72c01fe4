#pragma once
// The message dialog: any text the level controller passes; closed with button 27.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Text;
}

namespace kickabout {

class PanelMessage : public platform::Component {
  KB_COMPONENT(PanelMessage, platform::Component)

 public:
  platform::Ref<platform::Text> labelMessage;

  void SetInfo(const std::string& info);

  static void Describe(platform::TypeBuilder<PanelMessage>& t);
};

}  // namespace kickabout
