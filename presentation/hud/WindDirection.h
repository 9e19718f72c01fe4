#pragma once

namespace kickabout {

/// Side the wind blows towards, as the info panel shows it.
enum class WindDirection { None = 0, Left = 1, Right = 2 };

}  // namespace kickabout
