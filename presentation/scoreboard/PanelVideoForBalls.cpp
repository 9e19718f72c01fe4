/*
 * Fills the ball-refill offer for one ball type: SetInfo remembers the type, writes both sentences
 * and tints the picture.
 */
#include "presentation/scoreboard/PanelVideoForBalls.h"

#include "ui/localization/GameEngineLocalization.h"

#include <string>

#include "game/ball/BallSkin.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace kickabout {

void PanelVideoForBalls::Describe(platform::TypeBuilder<PanelVideoForBalls>& t) {
  t.Field("infoTop", &PanelVideoForBalls::infoTop)
      .Field("infoBottom", &PanelVideoForBalls::infoBottom)
      .Field("imageBall", &PanelVideoForBalls::imageBall)
      .Field("ballColors", &PanelVideoForBalls::ballColors);
}

void PanelVideoForBalls::SetInfo(BallSkin* skin) {
  // Stored before the null check, so a null also clears the remembered type, while the texts and
  // the picture stay as they were.
  ballSkin = skin;
  if (!skin) return;
  if (infoTop) infoTop->SetText(GameEngineLocalization::Localized("You have no {0} balls left.", {GameEngineLocalization::Localized(skin->displayName)}));
  if (infoBottom)
    infoBottom->SetText(GameEngineLocalization::Localized("Watch a video to get {0} new ones?",
                                                          {std::to_string(skin->amountForVideo)}));
  // The cast turns a negative type into a huge index, so one size test covers both ends; a type
  // without a colour leaves the picture's tint alone.
  const auto type = static_cast<size_t>(skin->ballSkinType);
  if (imageBall && type < ballColors.size()) {
    imageBall->color = ballColors[type];
    imageBall->SetVerticesDirty();
  }
}

}  // namespace kickabout
