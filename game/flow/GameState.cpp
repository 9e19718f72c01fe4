/*
 * Turns flow enum values into text for logs and for the JSON lines of scripted play; a value
 * without a name gives a fallback string, not a failure.
 */
#include "game/flow/GameState.h"

#include <iterator>

#include "game/flow/ShotOutcome.h"

namespace kickabout {

const char* GameStateName(GameState state) {
  // Indexed by the enum's value, so the order must follow GameState exactly: entry 7 is
  // WaitForKick because WaitForKick = 7.
  static const char* const kNames[] = {
      "WaitForStart",     "StartGame",          "ResetShot",         "WaitForAdjust",
      "AdjustAngle",      "AdjustStrength",     "AdjustKickStrength", "WaitForKick",
      "StartKick",        "KickAnimationToBall", "BallFlying",       "RepeatShotCameraLerp",
      "WaitForLockCheck", "LockCheckLeft",      "LockCheckRight",    "WaitAfterGoal",
      "Burst",            "ReplayDialog",       "WaitForScoreboard", "ShowingScoreboard",
      "WaitForNextLevel", "WaitBackToMenu",     "WaitForRating",     "ShowingRating"};
  const int i = static_cast<int>(state);
  // The bounds check covers casts from stray ints: 24 or -1 gives "Unknown".
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "Unknown";
}

const char* ShotOutcomeName(ShotOutcome outcome) {
  switch (outcome) {
    case ShotOutcome::Rest: return "rest";
    case ShotOutcome::Out: return "out";
    case ShotOutcome::Water: return "water";
    case ShotOutcome::Burst: return "burst";
    case ShotOutcome::Goal: return "goal";
    case ShotOutcome::None: break;
  }
  return "none";
}

}  // namespace kickabout
