#pragma once
// The game's autoplay hook; it adds nothing to the framework's.
#include "ui/menu/GameEngineAutoplay.h"

namespace kickabout {

class Autoplay : public GameEngineAutoplay<Autoplay> {
  KB_COMPONENT(Autoplay, GameEngineAutoplay<Autoplay>)
};

}  // namespace kickabout
