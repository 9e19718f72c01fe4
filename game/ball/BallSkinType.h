#pragma once
#include <span>

#include "platform/core/TypeBuilder.h"

namespace kickabout {

/// The ball types a player can kick. None means "no choice made" (never a skin of its own).
enum class BallSkinType { Standard = 0, Spike = 1, Predictor = 2, Bouncer = 3, Resistor = 4, Explodable = 5, None = 6 };

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::BallSkinType>>
platform::EnumNamesOf<kickabout::BallSkinType>() {
  static const EnumEntry<kickabout::BallSkinType> v[] = {
      {kickabout::BallSkinType::Standard, "Standard"},   {kickabout::BallSkinType::Spike, "Spike"},
      {kickabout::BallSkinType::Predictor, "Predictor"}, {kickabout::BallSkinType::Bouncer, "Bouncer"},
      {kickabout::BallSkinType::Resistor, "Resistor"},   {kickabout::BallSkinType::Explodable, "Explodable"},
      {kickabout::BallSkinType::None, "None"}};
  return v;
}
