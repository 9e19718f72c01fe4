#pragma once
// States of the aim and zoom hints of a level (the game controller steps them every frame).
namespace kickabout {

enum class AimTutorialState { Init = 0, Countdown = 1, Start = 2, Show = 3, Hide = 4, Idle = 5 };
enum class ZoomTutorialState { Init = 0, Countdown = 1, Start = 2, Show = 3, Hide = 4, Idle = 5 };

}  // namespace kickabout
