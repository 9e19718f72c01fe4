#pragma once
// The shipped game on a data folder the test chooses: the real "Menu" scene with the game's
// types, headless input and the real singletons. A second world on the same folder stands for
// the game started again (the progress store's static state is dropped on construction, as a
// new process starts without it).
#include <memory>
#include <string>

#include "GameTestSupport.h"  // TempFolder

#include "platform/core/Runtime.h"
#include "platform/input/GamepadButton.h"
#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

namespace platform {
class GameObject;
class InputSystem;
}  // namespace platform

namespace kickabout {
class CourseDefinition;
class MainMenu;
class StorageManager;
}  // namespace kickabout

namespace kickabout::test {

class MenuWorld {
 public:
  explicit MenuWorld(const std::string& dataDir);
  ~MenuWorld();

  platform::Runtime& runtime() { return *runtime_; }
  platform::InputSystem& input();

  /// Loads the scene "Menu" and runs frames until its main menu has started; nullptr when the
  /// scene or its MainMenu is missing.
  MainMenu* LoadMenu();
  /// The scene's MainMenu (nullptr outside the menu).
  MainMenu* menu();
  StorageManager* storage();

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) runtime_->RunFrame();
  }
  /// Runs frames until `done` holds; false after `seconds` of game time.
  template <class Fn>
  bool RunUntil(Fn done, float seconds = 10.0f) {
    const int limit = static_cast<int>(seconds / 0.02f) + 1;
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      runtime_->RunFrame();
    }
    return done();
  }
  /// Scenes load on a worker thread: runs frames, with a little real time between them, until
  /// `scene` is the active one (false after a generous bound).
  bool WaitForScene(const std::string& scene);

  // ---- input, each followed by the frames it needs to be seen
  void Tap(platform::Vector2 screen);
  void Click(platform::Vector2 screen);
  void Key(platform::Key key);
  void Pad(platform::GamepadButton button);
  /// A one-finger drag from `from` to `to` in a few steps.
  void Swipe(platform::Vector2 from, platform::Vector2 to);
  /// Centre of a UI element on the screen (pixels, origin bottom left).
  static platform::Vector2 CenterOf(const platform::GameObject& uiElement);
  /// An element of the running scene by its path ("Canvas/Start"); nullptr when missing.
  platform::GameObject* Find(const std::string& path);

 private:
  std::unique_ptr<platform::Runtime> runtime_;
  bool padConnected_ = false;
};

/// The test catalog starts from the shipped first course alone, whatever else the shipped list
/// holds, so that stars and unlocks in a test do not depend on the content of the day.
void UseFirstCourseOnly();

/// A course beside the first one for tests of locks and unlocks: a copy of the first course
/// under a new key, locked until `starsToUnlock`. Added to the running game profile.
std::shared_ptr<CourseDefinition> AddTestCourse(const std::string& key, int starsToUnlock);

/// Stores a running result of `shots` for each of the first `levels` levels of `course`.
void StoreRunningLevels(StorageManager& storage, const CourseDefinition& course, int levels,
                        int shots);

}  // namespace kickabout::test
