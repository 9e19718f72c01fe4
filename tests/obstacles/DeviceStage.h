#pragma once
// A small stage for device tests: a fresh runtime with the game's and the devices' types, flat
// ground whose top is y = 0, the real ball from its template, and devices from their templates.
#include <string>

#include "GameTestSupport.h"
#include "game/ball/Ball.h"
#include "game/obstacles/RegisterObstacleTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace kickabout::test {

class DeviceStage {
 public:
  explicit DeviceStage(bool ground = true) {
    RegisterObstacleTypes();
    world_.runtime().CreateEmptyScene("DeviceStage");
    if (ground) {
      platform::GameObject& g = world_.runtime().CreateGameObject("Ground");
      g.transform().SetPosition({0, -2, 0});
      g.AddComponent<platform::BoxCollider>()->SetSize({400, 4, 4});
    }
  }

  platform::Runtime& runtime() { return world_.runtime(); }
  GameWorld& world() { return world_; }

  /// The real ball at `position`, still, in flight (its contact rules on).
  Ball& MakeBall(platform::Vector3 position, bool gravity = true) {
    platform::GameObject* go =
        runtime().Instantiate("Ball", position, platform::Quaternion::identity());
    Ball* b = go ? go->GetComponent<Ball>() : nullptr;
    if (!b) {
      ADD_FAILURE() << "no ball template";
      std::abort();
    }
    b->rigidBody->useGravity = gravity;
    b->Freeze(false);
    b->state = Ball::BallState::Flying;
    b->flightTime = 1.0f;
    ball_ = b;
    return *b;
  }
  Ball& ball() { return *ball_; }

  /// A device from its template at `position` (rotation in Euler degrees).
  platform::GameObject& Device(const std::string& templ, platform::Vector3 position,
                               platform::Vector3 euler = {}) {
    platform::GameObject* go =
        runtime().Instantiate(templ, position, platform::Quaternion::Euler(euler));
    if (!go) {
      ADD_FAILURE() << "no template " << templ;
      std::abort();
    }
    return *go;
  }

  void Frames(int n) { world_.RunFrames(n); }
  template <class Fn>
  bool Until(Fn done, float seconds = 10.0f) {
    return world_.RunUntil(done, seconds);
  }

 private:
  GameWorld world_;
  Ball* ball_ = nullptr;
};

}  // namespace kickabout::test
