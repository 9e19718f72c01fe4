#pragma once
// A fresh runtime with the game's types, headless input and an empty data folder, for scenario
// tests on the real level scenes.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"

namespace platform {
class InputSystem;
}

namespace kickabout {
class GameManagement;
}

namespace kickabout::test {

/// A fresh, empty folder under the temporary folder (named after the process and a counter),
/// removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class GameWorld {
 public:
  explicit GameWorld(float fixedDt = 0.02f);
  ~GameWorld();

  platform::Runtime& runtime() { return *runtime_; }
  platform::InputSystem& input();
  /// Loads a scene and runs frames until its controller waits for the first aim.
  GameManagement* LoadLevel(const std::string& scene);
  /// Runs frames until `done` holds; false after `seconds` of game time.
  template <class Fn>
  bool RunUntil(Fn done, float seconds = 30.0f) {
    const int limit = static_cast<int>(seconds / 0.02f) + 1;
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      runtime_->RunFrame();
    }
    return done();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) runtime_->RunFrame();
  }
  /// Presses a custom controller button for one frame (down edge this frame, up edge next).
  void Press(int button);

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<platform::Runtime> runtime_;
};

/// A whole-text integer within [lo, hi], for the QA tools' command lines.
bool ParseIntArgument(const char* text, int& out, int lo, int hi);

/// Plays a scripted shot list on a scene in a fresh runtime and returns its output lines.
/// `scheme`: the control scheme to play with (-1: the profile's own).
std::string ScriptedRun(const std::string& scene, const std::string& shots, int* exitCode = nullptr,
                        std::string* errors = nullptr, int scheme = -1);

}  // namespace kickabout::test
