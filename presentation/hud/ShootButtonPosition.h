#pragma once

namespace kickabout {

/// Where the shoot button sits on the play screen.
enum class ShootButtonPosition { Left = 0, Right = 1, Undefined = 2 };

}  // namespace kickabout
