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
// Returns 0 when the run completed, 2 for a bad shot list, 3 for an unknown scene or one without
// a level controller, 4 when the level stopped responding (a shot that never ended). Messages go
// to stderr. Deterministic when the runtime runs with a fixed frame time.
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {
class Runtime;
}

namespace kickabout {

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

}  // namespace kickabout
