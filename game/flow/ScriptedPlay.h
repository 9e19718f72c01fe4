#pragma once
// Scripted headless play, for tests and level QA: loads a level scene and plays a list of shots
// through the real level controller, injecting the touches and virtual-controller button
// presses a player would make, frame by frame.
//
//   shots: "ANGLE:STRENGTH,ANGLE:STRENGTH,..."   angle in degrees (5..175), strength within the
//          controller's shot strength range (printed in the error message when outside)
//
// The aim follows the profile's control scheme: a drag from the aiming anchor (Standard and
// WYSIWYG; with Standard the kick waits for the gauge's needle to pass its dead zone, factor 1),
// or a horizontal drag and the needle's position for the strength (Simple, 10..69).
//
// Prints one JSON line per shot to `out`:
//   {"shot":1,"angle":45,"strength":30,"outcome":"rest","position":[12.345,1.000,0.000]}
// (outcome: rest, out, water, burst or goal; position: the ball when the shot ended), and a last
// line with the level result:
//   {"result":"goal","scene":"meadow_1","shots":2,"par":3,"stars":4}
// ("result":"no goal" with 0 stars when the shots ran out first). Play stops at the goal; later
// shots are reported as unused on stderr.
//
// The result line's shots and stars are what the game stored for the level in the progress store
// (the running record of the course, or its final record once the last level made the run the
// course's best); par is the level record's. The scene name is a JSON string (escaped).
//
// Returns one of the kScriptedExit* codes below (the command line exits with the same). Messages
// go to stderr. Deterministic when the runtime runs with a fixed frame time. A quit request
// (Runtime::RequestQuit, or SIGINT/SIGTERM once Runtime::InstallSignalHandlers ran) ends play
// within a frame.
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {
class Runtime;
}

namespace kickabout {

/// Exit codes of scripted play, shared with the command line.
inline constexpr int kScriptedExitOk = 0;           // the run completed (goal or not)
inline constexpr int kScriptedExitFailed = 1;       // the game could not run (no input, a write failed)
inline constexpr int kScriptedExitUsage = 2;        // bad shot list or command line
inline constexpr int kScriptedExitUnknownScene = 3; // unknown scene or course, or not a level
inline constexpr int kScriptedExitStuck = 4;        // the level stopped responding
inline constexpr int kScriptedExitInterrupted = 5;  // quit request (SIGINT or SIGTERM) before the end

struct ScriptedShot {
  float angle = 45.0f;
  float strength = 30.0f;
};

/// Parses "A:S,A:S,..."; false with a message in `error` for malformed text or an angle outside
/// 5..175. Strength limits are checked against the level's controller when play starts.
[[nodiscard]] bool ParseScriptedShots(const std::string& text, std::vector<ScriptedShot>& shots,
                                      std::string& error);

/// Sets the game profile's aiming scheme by name ("Standard", "Simple" or "WYSIWYG"; the build's
/// own comes from the profile's template), creating the profile when needed. Call it before
/// RunScriptedPlay, with a runtime running. False, with a message in `error`, for another name.
[[nodiscard]] bool SelectControlMethod(const std::string& name, std::string& error);

int RunScriptedPlay(platform::Runtime& runtime, const std::string& sceneName,
                    const std::string& shots, std::ostream& out);

/// Plays a whole course as the menu starts it (the profile's active course at level 1) and moves
/// on through the scoreboard's next-level button and the game's own background load.
///   shots: one list per level, separated by ';': "A:S,A:S;A:S;..." (at most the course's levels)
/// Prints each level's lines as RunScriptedPlay does, then
///   {"course":"meadow","levels":9,"goals":9,"stars":36}
/// (levels played, goals, the sum of the stars stored for them). Play stops after a level
/// without a goal. With a fixed frame time each level starts from the runtime's seed again, so
/// the frames a background load takes change nothing.
int RunScriptedCourse(platform::Runtime& runtime, const std::string& courseKey,
                      const std::string& shots, std::ostream& out);

/// One pinned line: the shots that score on `scene` under `wind`.
struct AutoplayLine {
  const char* scene;
  int wind;
  const char* shots;
};

/// Plays every level of a course (`courseKey`, or "all" for every course of the profile), each
/// from a fresh load with the runtime's seed, with the line of `lines` for the wind the level
/// draws. Prints each level's lines as RunScriptedPlay does, then to `out`
///   {"autoplay":"all","levels":27,"goals":27,"stars":120,"simulatedSeconds":310.42}
/// and to `timing` the wall-clock line (which differs between runs)
///   {"wallSeconds":0.84,"ratio":369.5}
/// A level without a line for its wind counts as played without a goal (logged).
int RunAutoplay(platform::Runtime& runtime, const std::string& courseKey,
                const std::vector<AutoplayLine>& lines, std::ostream& out, std::ostream& timing);

/// `text` as a JSON string literal, quotes included.
std::string ScriptedJsonString(const std::string& text);

}  // namespace kickabout
