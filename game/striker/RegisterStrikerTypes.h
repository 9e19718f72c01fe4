#pragma once

namespace kickabout {

/// Records the kick-input components (Arrow, TouchArea, SwipeDetector, TouchControl,
/// SlowmoToggler) and the types the kicker's content is made of (the animator and the animated
/// character tools), so any runtime that knows the game's types can load the kicker. Safe to
/// call more than once.
void RegisterStrikerTypes();

}  // namespace kickabout
