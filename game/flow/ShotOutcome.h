#pragma once
// How the last finished shot ended; recorded by the level controller for tools and tests.
namespace kickabout {

enum class ShotOutcome { None = 0, Rest = 1, Out = 2, Water = 3, Burst = 4, Goal = 5 };

const char* ShotOutcomeName(ShotOutcome outcome);

}  // namespace kickabout
