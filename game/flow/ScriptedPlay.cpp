#include "game/flow/ScriptedPlay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <ostream>

#include "game/ball/Ball.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputStartup.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "presentation/aiming/Speedometer.h"
#include "presentation/hud/Hud.h"

namespace kickabout {

namespace {

constexpr int kFinger = 0;
/// Game seconds a level may take to become ready for a shot, and a shot to end.
constexpr float kReadyTimeout = 30.0f;
constexpr float kShotTimeout = 90.0f;
constexpr float kResultTimeout = 30.0f;
constexpr float kNeedleTimeout = 10.0f;
constexpr float kSimpleMinStrength = GameManagement::SIMPLE_MIN_STRENGTH;
constexpr float kSimpleMaxStrength = GameManagement::SIMPLE_MAX_STRENGTH;

bool ParseNumber(std::string_view text, float& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

std::string Num(float v, const char* format = "%.3f") {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
  std::string s = buf;
  if (s == "-0.000") s = "0.000";
  return s;
}

std::string Short(float v) { return Num(v, "%g"); }

/// Runs frames until `done` holds (checked before each frame); false once `seconds` of game
/// time have passed (or, as a last guard, after a very large number of frames).
template <class Fn>
bool RunUntil(platform::Runtime& runtime, float seconds, Fn done) {
  constexpr int kFrameGuard = 5'000'000;
  const double until = runtime.time().time + seconds;
  for (int i = 0; i < kFrameGuard && runtime.time().time < until; ++i) {
    if (done()) return true;
    runtime.RunFrame();
  }
  return done();
}

}  // namespace

bool ParseScriptedShots(const std::string& text, std::vector<ScriptedShot>& shots,
                        std::string& error) {
  shots.clear();
  if (text.find_first_not_of(" ") == std::string::npos) {
    error = "the shot list is empty (expected ANGLE:STRENGTH,...)";
    return false;
  }
  size_t start = 0;
  int index = 1;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    const size_t colon = item.find(':');
    ScriptedShot shot;
    if (colon == std::string::npos || !ParseNumber(std::string_view(item).substr(0, colon), shot.angle) ||
        !ParseNumber(std::string_view(item).substr(colon + 1), shot.strength)) {
      error = "shot " + std::to_string(index) + " ('" + item +
              "') is not ANGLE:STRENGTH with two numbers";
      return false;
    }
    if (shot.angle < GameManagement::MIN_SHOOT_ANGLE || shot.angle > GameManagement::MAX_SHOOT_ANGLE) {
      error = "shot " + std::to_string(index) + ": angle " + Short(shot.angle) +
              " is outside 5..175 degrees";
      return false;
    }
    shots.push_back(shot);
    ++index;
    start = end + 1;
  }
  return true;
}

bool SelectControlMethod(const std::string& name, std::string& error) {
  for (const auto& e : platform::EnumNamesOf<ControlMethod>())
    if (name == e.name) {
      GameProfile* profile = GameProfile::Instance();
      if (!profile) {
        error = "the game profile is not available";
        return false;
      }
      profile->controlMethod = e.value;
      return true;
    }
  error = "unknown control scheme '" + name + "' (Standard, Simple or WYSIWYG)";
  return false;
}

int RunScriptedPlay(platform::Runtime& runtime, const std::string& sceneName,
                    const std::string& shotText, std::ostream& out) {
  std::vector<ScriptedShot> shots;
  std::string error;
  if (!ParseScriptedShots(shotText, shots, error)) {
    std::cerr << "kickabout: --shots: " << error << "\n";
    return 2;
  }
  if (!runtime.SceneExists(sceneName)) {
    std::cerr << "kickabout: no scene named '" << sceneName << "'\n";
    return 3;
  }
  if (runtime.options().fixedFrameTime <= 0)
    std::cerr << "kickabout: scripted play without a fixed frame time is not repeatable "
                 "(use --fixed-dt)\n";
  if (!runtime.GetSubsystem<platform::InputSystem>()) (void)platform::StartInput(runtime, false);
  platform::InputSystem* input = runtime.GetSubsystem<platform::InputSystem>();
  GameProfile::Initialize();
  if (!runtime.LoadScene(sceneName)) {
    std::cerr << "kickabout: scene '" << sceneName << "' could not be loaded\n";
    return 3;
  }
  GameManagement* gm = runtime.FindObjectOfType<GameManagement>();
  if (!gm || !input) {
    std::cerr << "kickabout: scene '" << sceneName << "' is not a playable level "
              << (gm ? "(no input system)" : "(no GameManagement)") << "\n";
    return 3;
  }
  platform::Ref<GameManagement> controller(gm);
  GameProfile* profile = GameProfile::Instance();
  const ControlMethod scheme = profile ? profile->controlMethod : ControlMethod::WYSIWYG;
  // With the Simple scheme the strength comes from the gauge's needle, from 10 to 69.
  const float minStrength = scheme == ControlMethod::Simple ? kSimpleMinStrength : gm->minShotStrength;
  const float maxStrength = scheme == ControlMethod::Simple ? kSimpleMaxStrength : gm->maxShotStrength;
  for (size_t i = 0; i < shots.size(); ++i) {
    const float s = shots[i].strength;
    if (s < minStrength - 1e-4f || s > maxStrength + 1e-4f) {
      std::cerr << "kickabout: --shots: shot " << (i + 1) << ": strength " << Short(s)
                << " is outside " << Short(minStrength) << ".." << Short(maxStrength) << "\n";
      return 2;
    }
  }

  auto alive = [&] { return controller.get() != nullptr; };
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  const platform::Vector2 touchStart{w * 0.5f, h * 0.5f};
  int played = 0;
  for (const ScriptedShot& shot : shots) {
    if (!RunUntil(runtime, kReadyTimeout, [&] {
          return !alive() || controller->gameState == GameState::WaitForAdjust;
        }) || !alive()) {
      std::cerr << "kickabout: shot " << (played + 1) << ": the level did not get ready to aim\n";
      return 4;
    }
    // Aim: touch down, drag along the shot's direction to the distance of its strength, lift.
    input->InjectTouchBegin(kFinger, touchStart);
    runtime.RunFrame();
    if (!alive() || controller->gameState != GameState::AdjustAngle) {
      std::cerr << "kickabout: shot " << (played + 1) << ": the aiming touch was not taken\n";
      return 4;
    }
    if (scheme == ControlMethod::Simple) {
      // A horizontal drag turns the aim: a 325th of the screen width per degree, leftwards
      // counter-clockwise.
      const float x = touchStart.x - (shot.angle - controller->shootAngleAtTouchStart) * (w / 325.0f);
      input->InjectTouchMove(kFinger, {x, touchStart.y});
      runtime.RunFrame();
    } else {
      const platform::Vector2 ref{controller->trajectoryRefPoint.x, controller->trajectoryRefPoint.y};
      const float range = controller->maxShotStrength - controller->minShotStrength;
      const float d = (shot.strength - controller->minShotStrength) / range * (w / 6.0f);
      const platform::Vector2 dir{std::cos(shot.angle * platform::Mathf::Deg2Rad),
                                  std::sin(shot.angle * platform::Mathf::Deg2Rad)};
      // The angle follows the previous touch position and the strength the current one, so the
      // drag passes a point on the same ray first.
      input->InjectTouchMove(kFinger, ref + dir * std::max(d * 0.5f, 1.0f));
      runtime.RunFrame();
      input->InjectTouchMove(kFinger, ref + dir * d);
      runtime.RunFrame();
    }
    input->InjectTouchEnd(kFinger);
    runtime.RunFrame();
    if (!alive()) return 4;
    // Kick. With a swinging gauge, wait for the needle: in its dead zone (factor 1) for the
    // Standard scheme, at the shot's strength for the Simple one. The controller reads the
    // button before the needle moves in a frame, so the needle stops where it is seen now.
    if (Speedometer* needle = controller->hud ? controller->hud->GetSpeedometer() : nullptr) {
      if (scheme == ControlMethod::Standard) {
        RunUntil(runtime, kNeedleTimeout, [&] { return std::abs(needle->needleAngle - 90.0f) <= 2.0f; });
      } else if (scheme == ControlMethod::Simple) {
        const float target = Speedometer::MIN_NEEDLE_ANGLE +
                             (kSimpleMaxStrength - shot.strength) * 136.0f /
                                 (kSimpleMaxStrength - kSimpleMinStrength);
        RunUntil(runtime, kNeedleTimeout, [&] { return std::abs(needle->needleAngle - target) <= 1.0f; });
      }
      if (!alive()) return 4;
    }
    const int finishedBefore = controller->finishedShots;
    input->InjectCustomButton(GameManagement::kButtonShoot, true);
    runtime.RunFrame();
    input->InjectCustomButton(GameManagement::kButtonShoot, false);
    ++played;
    if (!RunUntil(runtime, kShotTimeout, [&] {
          return !alive() || controller->finishedShots > finishedBefore;
        }) || !alive()) {
      std::cerr << "kickabout: shot " << played << " did not come to an end within "
                << Short(kShotTimeout) << " s\n";
      return 4;
    }
    const platform::Vector3 p = controller->lastShotEndPosition;
    out << "{\"shot\":" << played << ",\"angle\":" << Short(shot.angle)
        << ",\"strength\":" << Short(shot.strength) << ",\"outcome\":\""
        << ShotOutcomeName(controller->lastShotOutcome) << "\",\"position\":[" << Num(p.x) << ","
        << Num(p.y) << "," << Num(p.z) << "]}\n";
    if (controller->achievedGoal) break;
  }
  if (played < static_cast<int>(shots.size()))
    std::cerr << "kickabout: the goal came at shot " << played << "; "
              << (shots.size() - static_cast<size_t>(played)) << " shot(s) left unused\n";

  Level* level = controller->activeLevel();
  const int par = level ? level->par() : 0;
  if (!controller->achievedGoal) {
    out << "{\"result\":\"no goal\",\"scene\":\"" << sceneName << "\",\"shots\":" << played
        << ",\"par\":" << par << ",\"stars\":0}\n";
    return 0;
  }
  // Accept an over-par result, dismiss a rating prompt, and wait for the scoreboard's verdict.
  const int shotCount = controller->shotNr;
  RunUntil(runtime, kResultTimeout, [&] {
    if (!alive()) return true;
    const GameState s = controller->gameState;
    if (s == GameState::ReplayDialog)
      input->InjectCustomButton(GameManagement::kButtonBadResultAccept, true);
    else if (s == GameState::ShowingRating)
      input->InjectCustomButton(GameManagement::kButtonRateLater, true);
    else {
      input->InjectCustomButton(GameManagement::kButtonBadResultAccept, false);
      input->InjectCustomButton(GameManagement::kButtonRateLater, false);
    }
    return s == GameState::WaitForNextLevel || s == GameState::WaitBackToMenu;
  });
  out << "{\"result\":\"goal\",\"scene\":\"" << sceneName << "\",\"shots\":" << shotCount
      << ",\"par\":" << par << ",\"stars\":" << Level::GetStarCount(par, shotCount) << "}\n";
  return 0;
}

}  // namespace kickabout
