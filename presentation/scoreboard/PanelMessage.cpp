/*
 * Puts the caller's text in the dialog's label as it is, without translating it.
 */
#include "presentation/scoreboard/PanelMessage.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace kickabout {

void PanelMessage::Describe(platform::TypeBuilder<PanelMessage>& t) {
  t.Field("labelMessage", &PanelMessage::labelMessage);
}

void PanelMessage::SetInfo(const std::string& info) {
  // Without a label the text is dropped.
  if (labelMessage) labelMessage->SetText(info);
}

}  // namespace kickabout
