/*
 * Turns the stock of one ball skin into its label text, testing unlimited before the count, so the
 * count passed for an unlimited skin is ignored.
 */
#include "presentation/hud/BallSkinButton.h"

#include <string>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace kickabout {

void BallSkinButton::Describe(platform::TypeBuilder<BallSkinButton>& t) {
  t.Field("skinType", &BallSkinButton::skinType).Field("labelCount", &BallSkinButton::labelCount);
}

void BallSkinButton::ShowCount(bool unlimited, int count) {
  if (!labelCount) return;
  labelCount->SetText(unlimited ? "" : count <= 0 ? "+" : std::to_string(count));
}

}  // namespace kickabout
