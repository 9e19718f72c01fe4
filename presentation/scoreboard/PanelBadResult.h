#pragma once
// The over-par dialog: says how far over par the goal came, and offers a replay for a rewarded
// video (button 10) or taking the result (button 11).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Text;
}

namespace kickabout {

class PanelBadResult : public platform::Component {
  KB_COMPONENT(PanelBadResult, platform::Component)

 public:
  platform::Ref<platform::Text> labelInfo;

  /// "You needed 2 shots over par" (singular for one).
  void SetInfo(int shots, int par);
  static std::string InfoText(int shots, int par);

  static void Describe(platform::TypeBuilder<PanelBadResult>& t);
};

}  // namespace kickabout
