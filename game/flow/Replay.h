#pragma once
// Recorded games: the raw input of a run (touches, mouse, keys, text, controllers, injected
// custom buttons) with the frame it took effect on, the fixed frame time, the random seed, the
// build version, the screen size, the control scheme and the first scene, and at the end the
// state the run ended in (frames, scene, wind, ball position, the results the progress store
// holds for the level's course). A replay loads the same scene with the same seed and feeds the
// same events on the same frames, so it ends in the same state bit for bit; it then compares.
//
// The file is JSON lines (docs/replays.md): a header object, one object per event, an end
// object. It is written atomically when the recording finishes.
//
// A recording always steps with a fixed frame time (the command line forces one), because the
// runtime has no way to replay varying frame times. Both runs must start from the same saved
// state: a fresh data folder, or copies of the same one. Main thread only.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"

namespace platform {
class Runtime;
}

namespace kickabout {

/// Exit code of a replay that ended in another state than the one recorded.
inline constexpr int kReplayExitDiverged = 6;

struct ReplayHeader {
  int format = 1;
  std::string version;  // the build's KICKABOUT_VERSION
  std::string scene;    // the first scene
  uint32_t seed = 0;
  float frameTime = 0.02f;
  int width = 1280, height = 720;
  std::string control;  // the profile's aiming scheme at the start
};

struct ReplayStoredResult {
  int level = 0;
  bool running = false;
  int shots = 0, stars = 0;
  bool operator==(const ReplayStoredResult&) const = default;
};

struct ReplayEndState {
  int frames = 0;  // frames played after the start
  std::string scene;
  bool hasLevel = false;  // the scene was a level: wind, ball and course hold
  int wind = 0;
  float ball[3] = {0, 0, 0};
  std::string course;
  std::vector<ReplayStoredResult> results;
};

struct ReplayEvent {
  int frame = 0;  // counted from the start of the recording, first frame 1
  platform::InputSystem::RawEvent event;
};

struct ReplayFile {
  ReplayHeader header;
  std::vector<ReplayEvent> events;
  ReplayEndState end;
};

/// The game profile's aiming scheme by name ("" without a profile), as SelectControlMethod takes
/// it.
std::string ProfileControlName();

/// The state the runtime is in now (the active scene's level controller and the progress store).
ReplayEndState CaptureEndState(platform::Runtime& runtime, int frames);
/// Bitwise comparison; `why` names the first difference.
bool SameEndState(const ReplayEndState& a, const ReplayEndState& b, std::string& why);

/// Records the input system's events from Start until Finish.
class ReplayRecorder {
 public:
  /// Seeds the generator again from its seed (so the replay starts from the same state), records
  /// the header and starts observing `input`. Call it before the first scene loads.
  void Start(platform::Runtime& runtime, platform::InputSystem& input, ReplayHeader header);
  /// Stops observing, captures the end state and writes the file atomically. False (with the
  /// reason in `error`) when it cannot be written.
  [[nodiscard]] bool Finish(platform::Runtime& runtime, const std::string& path,
                            std::string& error);
  const ReplayFile& file() const { return file_; }

 private:
  platform::InputSystem* input_ = nullptr;
  int startFrame_ = 0;
  ReplayFile file_;
};

/// The file as JSON lines.
std::string WriteReplayText(const ReplayFile& file);
/// Parses JSON lines; nothing, with `error` naming the line, for a broken or incomplete file.
std::optional<ReplayFile> ParseReplayText(const std::string& text, const std::string& name,
                                          std::string& error);
/// Reads a file (at most a few megabytes).
std::optional<ReplayFile> LoadReplayFile(const std::string& path, std::string& error);

/// Plays `file` on `runtime` (which must run with the file's frame time): seeds, applies the
/// control scheme, loads the scene, feeds the events on their frames for the recorded number of
/// frames, then prints
///   {"replay":"same","frames":812,"scene":"meadow_3","wind":-1,"ball":[..],"results":[..]}
/// and returns 0, or prints "different" with the first difference on stderr and returns
/// kReplayExitDiverged. A quit request ends it early with kScriptedExitInterrupted.
int RunReplay(platform::Runtime& runtime, const ReplayFile& file, std::ostream& out);

}  // namespace kickabout
