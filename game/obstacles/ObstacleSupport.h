#pragma once
// Small helpers shared by the course devices: telling the ball apart from other bodies, and
// whether the player has sound switched on (for the looping device sounds).
namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace kickabout {

class Ball;

/// The Ball that `collider` belongs to (on its body's object or its own object), or nullptr.
Ball* BallOf(const platform::Collider& collider);
/// The object is the ball: tagged "Ball" or carrying a Ball.
bool IsBallObject(const platform::GameObject& go);
/// The scene's sound bank says sound is on; without a bank, the player's stored sound switch.
bool ObstacleAudioEnabled();

}  // namespace kickabout
