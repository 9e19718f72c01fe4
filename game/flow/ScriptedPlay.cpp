/*
 * Plays levels without a person: it turns ANGLE:STRENGTH shots into injected touches and button
 * presses, and prints JSON lines of what the game made of them. The three Run functions prepare
 * input and profile, load scenes and hand each level to PlayActiveLevel, which waits on the
 * controller's state between inputs. Waiting is measured in game time by RunUntil, so results do
 * not depend on the speed of the machine. Results go to the `out` stream, while explanations go to
 * stderr together with an exit code.
 */
#include "game/flow/ScriptedPlay.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <ostream>

#include "game/ball/Ball.h"
#include "game/course/Course.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/progress/StorageManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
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

// One finger id for the touch down, the moves and the lift, so that the game sees a single
// continuous drag.
constexpr int kFinger = 0;
/// Game seconds a level may take to become ready for a shot, and a shot to end.
constexpr float kReadyTimeout = 30.0f;
constexpr float kShotTimeout = 90.0f;
constexpr float kResultTimeout = 30.0f;
// Running out of this time is not an error: the kick then happens with the needle wherever it is.
constexpr float kNeedleTimeout = 10.0f;
constexpr float kSimpleMinStrength = GameManagement::SIMPLE_MIN_STRENGTH;
constexpr float kSimpleMaxStrength = GameManagement::SIMPLE_MAX_STRENGTH;

// The whole text must be a number: from "70x" from_chars reads 70 but stops before the end, so it
// is refused. It also accepts "inf" and "nan", which the finite check turns away. `out` counts
// only when the result is true.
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
  // Small negative values such as -0.0002 round to "-0.000"; dropping the sign keeps output lines
  // comparable as text. This applies to the three-decimal format only.
  if (s == "-0.000") s = "0.000";
  return s;
}

// Shortest readable form with up to six significant digits: 90.0 prints as "90", 42.5 as "42.5".
std::string Short(float v) { return Num(v, "%g"); }

bool QuitAsked(const platform::Runtime& runtime) {
  return runtime.quitRequested() || platform::Runtime::QuitSignalReceived();
}

/// Runs frames until `done` holds (checked before each frame); false once `seconds` of game
/// time have passed (or, as a last guard, after a very large number of frames).
template <class Fn>
bool RunUntil(platform::Runtime& runtime, float seconds, Fn done) {
  // Ends the loop even if game time stands still and `until` is never reached.
  constexpr int kFrameGuard = 5'000'000;
  const double until = runtime.time().time + seconds;
  for (int i = 0; i < kFrameGuard && runtime.time().time < until; ++i) {
    // `done` is asked before the quit request, so a condition that already holds wins. Callers
    // that get false use QuitAsked to tell a quit from a timeout.
    if (done()) return true;
    if (QuitAsked(runtime)) return false;
    runtime.RunFrame();
  }
  // Asked once more, since the last frame may have fulfilled the condition just as the time ran
  // out.
  return done();
}

}  // namespace

// Splits at commas: "90:40, 85:55.5" gives two shots, 90 degrees at 40 and 85 degrees at 55.5.
// Only the angle's range is checked here, because the allowed strength depends on the level and
// the scheme; PlayActiveLevel checks it. On failure `shots` may hold the items before the bad one.
bool ParseScriptedShots(const std::string& text, std::vector<ScriptedShot>& shots,
                        std::string& error) {
  shots.clear();
  if (text.find_first_not_of(" ") == std::string::npos) {
    error = "the shot list is empty (expected ANGLE:STRENGTH,...)";
    return false;
  }
  size_t start = 0;
  int index = 1;
  // With <= the empty item behind a trailing comma is still visited and reported as an error.
  // After the last item, `start` is size + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    const size_t colon = item.find(':');
    ScriptedShot shot;
    // The missing colon is tested first, because npos + 1 wraps to 0 and would make the whole item
    // the strength. A second colon, as in "90:40:1", fails as part of the strength.
    if (colon == std::string::npos || !ParseNumber(std::string_view(item).substr(0, colon), shot.angle) ||
        !ParseNumber(std::string_view(item).substr(colon + 1), shot.strength)) {
      error = "shot " + std::to_string(index) + " ('" + item +
              "') is not ANGLE:STRENGTH with two numbers";
      return false;
    }
    if (shot.angle < GameManagement::MIN_SHOOT_ANGLE || shot.angle > GameManagement::MAX_SHOOT_ANGLE) {
      // The bounds stand in the message as plain text, so they have to change together with
      // MIN_SHOOT_ANGLE and MAX_SHOOT_ANGLE.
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

// The name must match an enum name exactly, including case. The choice is written to the profile
// and stays there after the run. Replays use this too, with the name stored by ProfileControlName.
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

namespace {

/// A JSON string literal: quotes, backslashes and control characters escaped, so a result line
/// stays valid JSON whatever a scene is called.
std::string JsonString(const std::string& text) {
  std::string s = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      s += buf;
    } else {
      s += c;
    }
  }
  return s + "\"";
}

// What one level contributes to a course's totals. `goal` stays false when the shots ran out, even
// though the exit code is still kScriptedExitOk.
struct LevelResult {
  bool goal = false;
  int shots = 0;
  int par = 0;
  int stars = 0;
};

/// Exit code for a level that stopped answering: a quit request (signal) wins.
int Stuck(const platform::Runtime& runtime) {
  return QuitAsked(runtime) ? kScriptedExitInterrupted : kScriptedExitStuck;
}

/// Plays `shots` on the level scene that is active, through its controller, and prints the shot
/// lines and the result line. The result comes from the progress store (what the game saved for
/// the level), not from a rule of our own.
int PlayActiveLevel(platform::Runtime& runtime, platform::InputSystem& input,
                    const std::vector<ScriptedShot>& shots, std::ostream& out, LevelResult& result) {
  // Copied at the start, so the messages and result lines keep naming this level's scene.
  const std::string sceneName = runtime.activeSceneName();
  GameManagement* gm = runtime.FindObjectOfType<GameManagement>();
  if (!gm) {
    std::cerr << "kickabout: scene '" << sceneName << "' is not a playable level (no GameManagement)\n";
    return kScriptedExitUnknownScene;
  }
  // The reference reads as null once the controller is destroyed. alive() relies on this after
  // every frame, since running a frame may unload the level.
  platform::Ref<GameManagement> controller(gm);
  GameProfile* profile = GameProfile::Instance();
  const ControlMethod scheme = profile ? profile->controlMethod : ControlMethod::WYSIWYG;
  // With the Simple scheme the strength comes from the gauge's needle, from 10 to 69.
  const float minStrength = scheme == ControlMethod::Simple ? kSimpleMinStrength : gm->minShotStrength;
  const float maxStrength = scheme == ControlMethod::Simple ? kSimpleMaxStrength : gm->maxShotStrength;
  // All strengths are checked before the first touch, so a bad list never leaves a half-played
  // level. The margin of 1e-4 lets values on the boundary pass despite float rounding.
  for (size_t i = 0; i < shots.size(); ++i) {
    const float s = shots[i].strength;
    if (s < minStrength - 1e-4f || s > maxStrength + 1e-4f) {
      std::cerr << "kickabout: --shots: shot " << (i + 1) << ": strength " << Short(s)
                << " is outside " << Short(minStrength) << ".." << Short(maxStrength) << "\n";
      return kScriptedExitUsage;
    }
  }

  auto alive = [&] { return controller.get() != nullptr; };
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  const platform::Vector2 touchStart{w * 0.5f, h * 0.5f};
  int played = 0;
  for (const ScriptedShot& shot : shots) {
    // The condition also ends the wait when the level disappears, and the second alive() check
    // then turns that into a failure. Each pass starts from WaitForAdjust, so the previous shot
    // has to be fully over.
    if (!RunUntil(runtime, kReadyTimeout, [&] {
          return !alive() || controller->gameState == GameState::WaitForAdjust;
        }) || !alive()) {
      if (QuitAsked(runtime)) return kScriptedExitInterrupted;
      std::cerr << "kickabout: shot " << (played + 1) << ": the level did not get ready to aim\n";
      return kScriptedExitStuck;
    }
    // Aim: touch down, drag along the shot's direction to the distance of its strength, lift.
    input.InjectTouchBegin(kFinger, touchStart);
    runtime.RunFrame();
    // The change to AdjustAngle within one frame shows that the controller took the touch. Without
    // it the drag below would aim nothing.
    if (!alive() || controller->gameState != GameState::AdjustAngle) {
      std::cerr << "kickabout: shot " << (played + 1) << ": the aiming touch was not taken\n";
      return Stuck(runtime);
    }
    if (scheme == ControlMethod::Simple) {
      // A horizontal drag turns the aim: a 325th of the screen width per degree, leftwards
      // counter-clockwise.
      const float x = touchStart.x - (shot.angle - controller->shootAngleAtTouchStart) * (w / 325.0f);
      // On a screen 1300 wide a degree is 4 pixels: turning from 90 to 100 degrees moves the
      // finger from 650 to 610. The height stays the same.
      input.InjectTouchMove(kFinger, {x, touchStart.y});
      runtime.RunFrame();
    } else {
      const platform::Vector2 ref{controller->trajectoryRefPoint.x, controller->trajectoryRefPoint.y};
      const float range = controller->maxShotStrength - controller->minShotStrength;
      // Reverses the drag-to-strength mapping, where a sixth of the screen width spans the full
      // range. With strengths from 20 to 80 and a width of 1200, a shot of 50 needs (50 - 20) / 60
      // * 200 = 100 pixels.
      const float d = (shot.strength - controller->minShotStrength) / range * (w / 6.0f);
      // Distances are measured from the reference point, not from where the finger went down. At
      // minimum strength d is 0, so the first point is kept at least one pixel out, where it still
      // has a direction.
      const platform::Vector2 dir{std::cos(shot.angle * platform::Mathf::Deg2Rad),
                                  std::sin(shot.angle * platform::Mathf::Deg2Rad)};
      // The angle follows the previous touch position and the strength the current one, so the
      // drag passes a point on the same ray first.
      input.InjectTouchMove(kFinger, ref + dir * std::max(d * 0.5f, 1.0f));
      runtime.RunFrame();
      input.InjectTouchMove(kFinger, ref + dir * d);
      runtime.RunFrame();
    }
    input.InjectTouchEnd(kFinger);
    runtime.RunFrame();
    if (!alive()) return Stuck(runtime);
    // Kick. With a swinging gauge, wait for the needle: in its dead zone (factor 1) for the
    // Standard scheme, at the shot's strength for the Simple one. The controller reads the
    // button before the needle moves in a frame, so the needle stops where it is seen now.
    if (Speedometer* needle = controller->hud ? controller->hud->GetSpeedometer() : nullptr) {
      // The wait ends within 2 degrees of the middle at 90. The WYSIWYG scheme has no branch here,
      // since its strength was set by the drag.
      if (scheme == ControlMethod::Standard) {
        RunUntil(runtime, kNeedleTimeout, [&] { return std::abs(needle->needleAngle - 90.0f) <= 2.0f; });
      } else if (scheme == ControlMethod::Simple) {
        // A stronger shot needs a smaller needle angle: strength 69 lies at MIN_NEEDLE_ANGLE, 10
        // lies 136 degrees further, and 39.5 halfway at 68 degrees.
        const float target = Speedometer::MIN_NEEDLE_ANGLE +
                             (kSimpleMaxStrength - shot.strength) * 136.0f /
                                 (kSimpleMaxStrength - kSimpleMinStrength);
        // One degree is about 0.43 of strength (59 / 136), which bounds how far the kick may
        // differ from the requested value when the needle is caught.
        RunUntil(runtime, kNeedleTimeout, [&] { return std::abs(needle->needleAngle - target) <= 1.0f; });
      }
      if (!alive() || QuitAsked(runtime)) return Stuck(runtime);
    }
    // Read before the kick, because the end of the shot is recognised by this counter going up
    // rather than by a game state that might pass between two checks.
    const int finishedBefore = controller->finishedShots;
    // Held for exactly one frame, so the next shot's press is a new one. The release is seen by
    // the frames that follow.
    input.InjectCustomButton(GameManagement::kButtonShoot, true);
    runtime.RunFrame();
    input.InjectCustomButton(GameManagement::kButtonShoot, false);
    ++played;
    if (!RunUntil(runtime, kShotTimeout, [&] {
          return !alive() || controller->finishedShots > finishedBefore;
        }) || !alive()) {
      if (QuitAsked(runtime)) return kScriptedExitInterrupted;
      std::cerr << "kickabout: shot " << played << " did not come to an end within "
                << Short(kShotTimeout) << " s\n";
      return kScriptedExitStuck;
    }
    const platform::Vector3 p = controller->lastShotEndPosition;
    out << "{\"shot\":" << played << ",\"angle\":" << Short(shot.angle)
        << ",\"strength\":" << Short(shot.strength) << ",\"outcome\":\""
        << ShotOutcomeName(controller->lastShotOutcome) << "\",\"position\":[" << Num(p.x) << ","
        << Num(p.y) << "," << Num(p.z) << "]}\n";
    // Flushed after each shot, so the finished shots can still be read if a later one gets stuck
    // or the run is interrupted.
    out.flush();
    // A goal ends the level, so the remaining shots are not played; the note below reports how
    // many were left.
    if (controller->achievedGoal) break;
  }
  if (played < static_cast<int>(shots.size()))
    std::cerr << "kickabout: the goal came at shot " << played << "; "
              << (shots.size() - static_cast<size_t>(played)) << " shot(s) left unused\n";

  Level* level = controller->activeLevel();
  result.par = level ? level->par() : 0;
  if (!controller->achievedGoal) {
    // No goal: the game stores nothing for the level, and a level without a goal earns no stars.
    result.shots = played;
    // Running out of shots is a normal outcome and returns kScriptedExitOk. Callers learn about
    // the missing goal from result.goal, which is still false.
    out << "{\"result\":\"no goal\",\"scene\":" << JsonString(sceneName) << ",\"shots\":" << played
        << ",\"par\":" << result.par << ",\"stars\":0}\n";
    return kScriptedExitOk;
  }
  // Accept an over-par result, dismiss a rating prompt, and wait for the scoreboard's verdict.
  RunUntil(runtime, kResultTimeout, [&] {
    // RunUntil calls this before each frame, so it both presses the buttons and tests for the end.
    // It finishes when the controller waits for the next level or for the way back to the menu.
    if (!alive()) return true;
    const GameState s = controller->gameState;
    if (s == GameState::ReplayDialog)
      input.InjectCustomButton(GameManagement::kButtonBadResultAccept, true);
    else if (s == GameState::ShowingRating)
      input.InjectCustomButton(GameManagement::kButtonRateLater, true);
    else {
      // Letting go outside the two dialogs gives a dialog that opens later a fresh press.
      input.InjectCustomButton(GameManagement::kButtonBadResultAccept, false);
      input.InjectCustomButton(GameManagement::kButtonRateLater, false);
    }
    return s == GameState::WaitForNextLevel || s == GameState::WaitBackToMenu;
  });
  if (!alive()) return Stuck(runtime);
  if (QuitAsked(runtime)) return kScriptedExitInterrupted;
  // The wait can also end by timeout with a button still held; releasing both here keeps that
  // press out of whatever comes next.
  input.InjectCustomButton(GameManagement::kButtonBadResultAccept, false);
  input.InjectCustomButton(GameManagement::kButtonRateLater, false);
  result.goal = true;
  // What the game saved: the running record while the course is in progress, the final record
  // once the last level turned the run into the course's best.
  const std::shared_ptr<CourseDefinition> course = controller->GetCourseDefinition();
  const int nr = controller->levelNr();
  // A level scene can be started on its own, without a course. The store is keyed by course and
  // level, so in that case the controller's own shot count is used and no stars are given.
  if (course && nr >= 1) {
    const bool running = StorageManager::IsLevelRunning(*course, nr);
    result.shots = StorageManager::LoadShots(*course, nr, running);
    result.stars = StorageManager::LoadStars(*course, nr, running, 0);
  } else {
    platform::Log::Warning("ScriptedPlay: '" + sceneName +
                           "' belongs to no course; the game stored no result for it");
    result.shots = controller->shotNr;
    result.stars = 0;
  }
  out << "{\"result\":\"goal\",\"scene\":" << JsonString(sceneName) << ",\"shots\":" << result.shots
      << ",\"par\":" << result.par << ",\"stars\":" << result.stars << "}\n";
  out.flush();
  return kScriptedExitOk;
}

/// Starts the input system and the game profile a scripted run plays through.
platform::InputSystem* PrepareScriptedRun(platform::Runtime& runtime) {
  // Only a warning: the run goes on with varying frame times, but its results may differ from one
  // run to the next.
  if (runtime.options().fixedFrameTime <= 0)
    std::cerr << "kickabout: scripted play without a fixed frame time is not repeatable "
                 "(use --fixed-dt)\n";
  // An input system that is already there is kept. The return value of the start is ignored
  // because the lookup at the end gives null if it failed, and the callers report that.
  if (!runtime.GetSubsystem<platform::InputSystem>()) (void)platform::StartInput(runtime, false);
  GameProfile::Initialize();
  return runtime.GetSubsystem<platform::InputSystem>();
}

}  // namespace

std::string ScriptedJsonString(const std::string& text) { return JsonString(text); }

// Plays one scene directly, without setting an active course in the profile. The shot text is
// parsed and the scene name checked before anything is started, so a typing mistake costs no
// loading time.
int RunScriptedPlay(platform::Runtime& runtime, const std::string& sceneName,
                    const std::string& shotText, std::ostream& out) {
  std::vector<ScriptedShot> shots;
  std::string error;
  if (!ParseScriptedShots(shotText, shots, error)) {
    std::cerr << "kickabout: --shots: " << error << "\n";
    return kScriptedExitUsage;
  }
  if (!runtime.SceneExists(sceneName)) {
    std::cerr << "kickabout: no scene named '" << sceneName << "'\n";
    return kScriptedExitUnknownScene;
  }
  platform::InputSystem* input = PrepareScriptedRun(runtime);
  if (!input) {
    std::cerr << "kickabout: no input system for scripted play\n";
    return kScriptedExitFailed;
  }
  if (!runtime.LoadScene(sceneName)) {
    // A quit request can make loading fail too, so it is checked first and reported as an
    // interruption, not as a broken scene.
    if (QuitAsked(runtime)) return kScriptedExitInterrupted;
    std::cerr << "kickabout: scene '" << sceneName << "' could not be loaded\n";
    return kScriptedExitUnknownScene;
  }
  LevelResult result;
  return PlayActiveLevel(runtime, *input, shots, out, result);
}

// Plays a course from level 1 through the game's own next-level flow. "90:40;85:50,90:30" gives
// level 1 one shot and level 2 two. The run ends at the first level without a goal, at the last
// list or at the course's last level, and the summary is printed in each of these cases.
int RunScriptedCourse(platform::Runtime& runtime, const std::string& courseKey,
                      const std::string& shotText, std::ostream& out) {
  // One shot list per level, separated by ';'.
  std::vector<std::vector<ScriptedShot>> levels;
  size_t start = 0;
  // As with the commas inside a list, a trailing ';' produces an empty list, which is reported as
  // an error for that level.
  while (start <= shotText.size()) {
    size_t end = shotText.find(';', start);
    if (end == std::string::npos) end = shotText.size();
    std::vector<ScriptedShot> shots;
    std::string error;
    if (!ParseScriptedShots(shotText.substr(start, end - start), shots, error)) {
      std::cerr << "kickabout: --shots: level " << (levels.size() + 1) << ": " << error << "\n";
      return kScriptedExitUsage;
    }
    levels.push_back(std::move(shots));
    start = end + 1;
  }
  platform::InputSystem* input = PrepareScriptedRun(runtime);
  GameProfile* profile = GameProfile::Instance();
  std::shared_ptr<CourseDefinition> course = profile ? profile->FindCourseShared(courseKey) : nullptr;
  if (!course) {
    std::cerr << "kickabout: no course named '" << courseKey << "'\n";
    return kScriptedExitUnknownScene;
  }
  if (!input) {
    std::cerr << "kickabout: no input system for scripted play\n";
    return kScriptedExitFailed;
  }
  if (levels.size() > static_cast<size_t>(Course::MAX_HOLES)) {
    std::cerr << "kickabout: --shots: " << levels.size() << " shot lists for a course of "
              << Course::MAX_HOLES << " levels\n";
    return kScriptedExitUsage;
  }
  // As the menu starts a course: the profile's active course at level 1, then that scene.
  profile->activeCourseDefinition = course;
  profile->lastPlayedCourse = course;
  profile->level = 1;
  const std::string first = StorageManager::GetCourseSceneName(*course, 1);
  if (!runtime.LoadScene(first)) {
    if (QuitAsked(runtime)) return kScriptedExitInterrupted;
    std::cerr << "kickabout: scene '" << first << "' could not be loaded\n";
    return kScriptedExitUnknownScene;
  }
  // The seed a fixed-step run starts with; each level scene starts from it again, so a level
  // plays the same whatever the background load of the scene cost in frames.
  const uint32_t seed = runtime.options().fixedFrameTime > 0 ? 12345u : 0u;
  int goals = 0;
  int stars = 0;
  int played = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelResult result;
    const int rc = PlayActiveLevel(runtime, *input, levels[i], out, result);
    if (rc != kScriptedExitOk) return rc;
    ++played;
    stars += result.stars;
    // The next level opens only after a goal, so later lists cannot be played. The level still
    // counts in "levels", but not in "goals".
    if (!result.goal) break;
    ++goals;
    if (i + 1 == levels.size()) break;
    // The real next-level flow: the scoreboard's next-level button, then the background load.
    platform::Ref<GameManagement> old(runtime.FindObjectOfType<GameManagement>());
    // After the last level the controller waits to go back to the menu instead, so this state
    // tells whether another level follows.
    if (!old || old->gameState != GameState::WaitForNextLevel) {
      std::cerr << "kickabout: " << runtime.activeSceneName() << " is the course's last level; "
                << (levels.size() - i - 1) << " shot list(s) left unused\n";
      break;
    }
    input->InjectCustomButton(GameManagement::kButtonNextLevel, true);
    runtime.RunFrame();
    input->InjectCustomButton(GameManagement::kButtonNextLevel, false);
    // The old controller must be gone first; while the next scene loads in the background, the
    // search would still find it and the next list would be played on the finished level.
    if (!RunUntil(runtime, kReadyTimeout, [&] {
          return !old && runtime.FindObjectOfType<GameManagement>() != nullptr;
        })) {
      if (QuitAsked(runtime)) return kScriptedExitInterrupted;
      std::cerr << "kickabout: the next level of '" << courseKey << "' did not load\n";
      return kScriptedExitStuck;
    }
    // Zero means no fixed step was set; the generator is then left as it is.
    if (seed != 0) platform::Random::InitState(seed);
  }
  out << "{\"course\":" << JsonString(courseKey) << ",\"levels\":" << played << ",\"goals\":" << goals
      << ",\"stars\":" << stars << "}\n";
  out.flush();
  return kScriptedExitOk;
}

// Plays each level of one course, or of all courses, with the prepared shots that match its scene
// and wind. Unlike RunScriptedCourse it loads every level directly, so a level without a goal does
// not stop the ones after it. An error code from a level still ends the whole run without a
// summary.
int RunAutoplay(platform::Runtime& runtime, const std::string& courseKey,
                const std::vector<AutoplayLine>& lines, std::ostream& out, std::ostream& timing) {
  const auto wallStart = std::chrono::steady_clock::now();
  platform::InputSystem* input = PrepareScriptedRun(runtime);
  GameProfile* profile = GameProfile::Instance();
  if (!profile || !input) {
    std::cerr << "kickabout: --autoplay: " << (profile ? "no input system" : "no game profile") << "\n";
    return kScriptedExitFailed;
  }
  std::vector<std::shared_ptr<CourseDefinition>> courses;
  if (courseKey == "all") {
    courses = profile->courseDefinitions;
  } else if (auto course = profile->FindCourseShared(courseKey)) {
    courses.push_back(course);
  } else {
    std::cerr << "kickabout: no course named '" << courseKey << "'\n";
    return kScriptedExitUnknownScene;
  }
  const uint32_t seed = runtime.options().fixedFrameTime > 0 ? 12345u : 0u;
  const double simStart = runtime.time().time;
  int levels = 0, goals = 0, stars = 0;
  for (const auto& course : courses) {
    for (int nr = 1; nr <= Course::MAX_HOLES; ++nr) {
      const std::string scene = StorageManager::GetCourseSceneName(*course, nr);
      // A course may have fewer than MAX_HOLES levels; its first missing scene ends it.
      if (!runtime.SceneExists(scene)) break;
      profile->activeCourseDefinition = course;
      profile->lastPlayedCourse = course;
      profile->level = nr;
      // Seeded before the load because the wind is drawn as the level starts: with a fixed step,
      // each run meets the same wind and so picks the same line.
      if (seed != 0) platform::Random::InitState(seed);
      if (!runtime.LoadScene(scene)) {
        if (QuitAsked(runtime)) return kScriptedExitInterrupted;
        std::cerr << "kickabout: scene '" << scene << "' could not be loaded\n";
        return kScriptedExitUnknownScene;
      }
      platform::Ref<GameManagement> gm(runtime.FindObjectOfType<GameManagement>());
      // The wind is drawn as the level starts; wait for the first aim to read it.
      if (!gm || !RunUntil(runtime, kReadyTimeout, [&] {
            return !gm || gm->gameState == GameState::WaitForAdjust;
          }) || !gm) {
        if (QuitAsked(runtime)) return kScriptedExitInterrupted;
        std::cerr << "kickabout: '" << scene << "' did not get ready to aim\n";
        return kScriptedExitStuck;
      }
      const int wind = gm->wind;
      const AutoplayLine* line = nullptr;
      // The search does not stop at a hit, so the last of several matching lines is used.
      for (const AutoplayLine& l : lines)
        if (scene == l.scene && l.wind == wind) line = &l;
      ++levels;
      if (!line) {
        std::cerr << "kickabout: --autoplay: no pinned line for " << scene << " under wind " << wind
                  << "\n";
        out << "{\"result\":\"no line\",\"scene\":" << JsonString(scene) << ",\"wind\":" << wind << "}\n";
        // A level without a line is reported and counted in "levels", but it does not change the
        // exit code.
        continue;
      }
      std::vector<ScriptedShot> shots;
      std::string error;
      if (!ParseScriptedShots(line->shots, shots, error)) {
        std::cerr << "kickabout: --autoplay: " << scene << ": " << error << "\n";
        return kScriptedExitUsage;
      }
      LevelResult result;
      const int rc = PlayActiveLevel(runtime, *input, shots, out, result);
      if (rc != kScriptedExitOk) return rc;
      goals += result.goal ? 1 : 0;
      stars += result.stars;
    }
  }
  const double simulated = runtime.time().time - simStart;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  out << "{\"autoplay\":" << JsonString(courseKey) << ",\"levels\":" << levels << ",\"goals\":" << goals
      << ",\"stars\":" << stars << ",\"simulatedSeconds\":" << Num(static_cast<float>(simulated), "%.2f")
      << "}\n";
  out.flush();
  // Wall time varies from run to run, so it goes to its own stream and `out` stays comparable. The
  // ratio is game time over wall time: 600 simulated seconds in 12 real ones give 50.0.
  timing << "{\"wallSeconds\":" << Num(static_cast<float>(wall), "%.3f")
         << ",\"ratio\":" << Num(static_cast<float>(wall > 0 ? simulated / wall : 0.0), "%.1f") << "}\n";
  return kScriptedExitOk;
}

}  // namespace kickabout
