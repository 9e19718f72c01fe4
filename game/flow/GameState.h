#pragma once
// States of the level controller. The values are stable (logs and tools print them as ints).
namespace kickabout {

enum class GameState {
  WaitForStart = 0,
  StartGame = 1,  // defined only
  ResetShot = 2,
  WaitForAdjust = 3,
  AdjustAngle = 4,
  AdjustStrength = 5,      // defined only
  AdjustKickStrength = 6,  // defined only; its step moves on to WaitForKick
  WaitForKick = 7,
  StartKick = 8,
  KickAnimationToBall = 9,
  BallFlying = 10,
  RepeatShotCameraLerp = 11,
  WaitForLockCheck = 12,
  LockCheckLeft = 13,
  LockCheckRight = 14,
  WaitAfterGoal = 15,  // defined only
  Burst = 16,
  ReplayDialog = 17,
  WaitForScoreboard = 18,
  ShowingScoreboard = 19,
  WaitForNextLevel = 20,
  WaitBackToMenu = 21,
  WaitForRating = 22,
  ShowingRating = 23,
};

const char* GameStateName(GameState state);

}  // namespace kickabout
