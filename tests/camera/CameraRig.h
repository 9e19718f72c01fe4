#pragma once
// A small level without physics for camera tests: a main camera carrying the GameCamera, a
// "ball" transform the test moves by hand, and a Level with four border markers. The screen
// size is set before the camera is created (the standard distance comes from it).
#include <memory>

#include "game/course/Level.h"
#include "game/flow/RegisterGameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "presentation/camera/GameCamera.h"

namespace cameratest {

struct Borders {
  float left = -15, right = 110, bottom = -12, top = 70;
};

/// FixedFieldOfView: the camera's own 60 degrees and the distance map 80..59 (the rules on their
/// own); Shipped: the component's defaults, as the level scenes use them. The rig has no game
/// controller, so the field of view stays the camera's own in both.
enum class Framing { FixedFieldOfView, Shipped };

class CameraRig {
 public:
  explicit CameraRig(int screenW = 1280, int screenH = 720, Borders b = {},
                     Framing framing = Framing::FixedFieldOfView)
      : borders(b) {
    platform::Screen::SetSize(screenW, screenH);
    kickabout::RegisterGameTypes();
    runtime =
        std::make_unique<platform::Runtime>(platform::RuntimeOptions{.fixedFrameTime = 0.02f});
    runtime->CreateEmptyScene("CameraTest");

    auto& levelGo = runtime->CreateGameObject("Level");
    level = levelGo.AddComponent<kickabout::Level>();
    const float midX = (b.left + b.right) / 2;
    level->borderLeft = &Marker("BorderLeft", {b.left, 0, 0});
    level->borderRight = &Marker("BorderRight", {b.right, 0, 0});
    level->borderBottom = &Marker("BorderBottom", {midX, b.bottom, 0});
    level->borderTop = &Marker("BorderTop", {midX, b.top, 0});

    ball = &runtime->CreateGameObject("Ball").transform();
    ball->SetPosition({0, 0.5f, 0});

    auto& camGo = runtime->CreateGameObject("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.SetActive(false);  // content values first, as a scene sets them before creation
    view = camGo.AddComponent<platform::Camera>();
    view->fieldOfView = 60;
    cam = camGo.AddComponent<kickabout::GameCamera>();
    if (framing == Framing::FixedFieldOfView) {
      // A camera with a fixed 60-degree field of view framed by distance alone: 80 units at 4:3,
      // 59 at 16:9, the camera 10 units above the ball, a rise of up to 12.5.
      cam->standardDistanceAt4By3 = kickabout::GameCamera::DISTANCE_AT_4_3;
      cam->standardDistanceAt16By9 = kickabout::GameCamera::DISTANCE_AT_16_9;
      cam->keepDesignHorizontalFieldOfView = false;
      cam->maxShiftY = kickabout::GameCamera::kMaxShiftY;
      cam->distanceToReference = {0, -10, 59};
    }
    camGo.SetActive(true);
    runtime->RunFrame();  // creation and first-activation hooks; frame time becomes 0.02 s
  }

  /// What the game controller does at level start and at the first shot set-up.
  void StartLevel(platform::Vector3 start = {0, 0.5f, 0}, bool setReference = true) {
    ball->SetPosition(start);
    cam->Reset();
    cam->SetBorders(*level);
    cam->ForceSetPosition(start, kickabout::ShootDirection::Right, true);
    cam->SecureBorderBottom(start, kickabout::ShootDirection::Right);
    if (!setReference) return;
    cam->SetReferenceObject(ball);
    cam->ResetShifts();
  }

  /// One frame as the level runs it: the camera's own update, then the controller's follow call.
  void Frame(float angle = 45, float strength = 30, int ballState = 0) {
    runtime->RunFrame();
    cam->MoveWithReference(angle, strength, ballState);
  }

  /// The world rectangle the camera sees in the level's plane z = 0 (unrotated camera).
  struct View {
    float left, right, bottom, top;
  };
  View Visible() const {
    const float depth = -cam->transform().position().z;
    const platform::Vector3 lo = view->ScreenToWorldPoint({0, 0, depth});
    const platform::Vector3 hi =
        view->ScreenToWorldPoint({static_cast<float>(platform::Screen::width()),
                                  static_cast<float>(platform::Screen::height()), depth});
    return {lo.x, hi.x, lo.y, hi.y};
  }

  Borders borders;
  std::unique_ptr<platform::Runtime> runtime;
  kickabout::Level* level = nullptr;
  platform::Transform* ball = nullptr;
  platform::Camera* view = nullptr;
  kickabout::GameCamera* cam = nullptr;

 private:
  platform::Transform& Marker(const char* name, platform::Vector3 p) {
    auto& go = runtime->CreateGameObject(name, &level->transform());
    go.transform().SetPosition(p);
    return go.transform();
  }
};

}  // namespace cameratest
