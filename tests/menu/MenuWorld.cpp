/*
 * Runs the game on a fixed frame clock and feeds it injected input in place of real devices.
 * Construction clears the process-wide state, then builds the runtime and starts its subsystems;
 * destruction takes the runtime down before clearing that state again. The input helpers inject an
 * event, run a frame so the game sees it, inject the release and run three more. The free
 * functions at the end edit the shared profile or a given store, so they belong after
 * construction, which resets the profile.
 */
#include "MenuWorld.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/core/FrameworkTypes.h"
#include "framework/core/GameEngine.h"
#include "game/course/CourseDefinition.h"
#include "game/course/GameProfile.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "menu/main/MainMenu.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/InputStartup.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "util/CharacterToolsTypes.h"

namespace kickabout::test {

// The resets precede the runtime so that nothing from an earlier world in the same process leaks
// in. Environment changes act on the whole process, and a test that wants another language must
// set its variable after this constructor, which removes it.
MenuWorld::MenuWorld(const std::string& dataDir) {
  // The texts and the focus do not depend on the machine's language or device class: English
  // and no television unless a test asks for them.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "KICKABOUT_LANGUAGE", "KICKABOUT_TV"})
    unsetenv(name);
  // LANG counts only when LC_ALL and LC_MESSAGES are unset, hence the loop before it.
  setenv("LANG", "C", 1);
  SaveSystem::Clear();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  platform::RuntimeOptions options;
  // RunUntil in the header converts seconds with the same 0.02, so change both together; one
  // second is 50 frames.
  options.fixedFrameTime = 0.02f;
  options.dataDir = dataDir;
  runtime_ = std::make_unique<platform::Runtime>(options);
  RegisterAllTypes();  // the shipped game's type set
  (void)platform::StartInput(*runtime_, false);
  // As the game runs headless: sounds play into the null device (and clips are cached).
  (void)platform::StartAudio(*runtime_, platform::AudioBackendKind::Null);
  platform::Preferences::Reload();
}

MenuWorld::~MenuWorld() {
  // Reset by hand because members are otherwise destroyed after this body, when the singletons the
  // scene's objects may use are already gone.
  runtime_.reset();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  SaveSystem::Clear();
}

platform::InputSystem& MenuWorld::input() {
  return *runtime_->GetSubsystem<platform::InputSystem>();
}

MainMenu* MenuWorld::LoadMenu() {
  if (!runtime_->LoadScene("Menu")) return nullptr;
  RunFrames(2);
  return menu();
}

MainMenu* MenuWorld::menu() { return runtime_->FindObjectOfType<MainMenu>(); }

StorageManager* MenuWorld::storage() { return runtime_->FindObjectOfType<StorageManager>(); }

// Up to 5000 rounds with 1 ms of sleep each: at least 5 s of real time, but 100 s of game time.
// The final comparison also counts a switch made in the last frame.
bool MenuWorld::WaitForScene(const std::string& scene) {
  for (int i = 0; i < 5000 && runtime_->activeSceneName() != scene; ++i) {
    runtime_->RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return runtime_->activeSceneName() == scene;
}

// Begin and end carry the same finger id, and the frame between them keeps press and release
// apart.
void MenuWorld::Tap(platform::Vector2 screen) {
  input().InjectTouchBegin(7, screen);
  RunFrames(1);
  input().InjectTouchEnd(7, screen);
  RunFrames(3);
}

void MenuWorld::Click(platform::Vector2 screen) {
  // The pointer moves a frame ahead of the press, so the element is already under it.
  input().InjectMouseMove(screen);
  RunFrames(1);
  input().InjectMouseButton(0, true);
  RunFrames(1);
  input().InjectMouseButton(0, false);
  RunFrames(3);
}

void MenuWorld::Key(platform::Key key) {
  input().InjectKeyDown(key);
  RunFrames(1);
  input().InjectKeyUp(key);
  RunFrames(3);
}

void MenuWorld::Pad(platform::GamepadButton button) {
  // The controller is connected on first use, once per world, so tests that never call this run
  // without one.
  if (!padConnected_) {
    input().InjectControllerConnected(0);
    RunFrames(1);
    padConnected_ = true;
  }
  input().InjectControllerButton(0, button, true);
  RunFrames(1);
  input().InjectControllerButton(0, button, false);
  RunFrames(3);
}

void MenuWorld::Swipe(platform::Vector2 from, platform::Vector2 to) {
  input().InjectTouchBegin(8, from);
  RunFrames(1);
  for (int i = 1; i <= 4; ++i) {
    // Four equal steps, one per frame: from x 0 to 400 the finger passes 100, 200, 300 and 400,
    // and lifts where the last move ended.
    input().InjectTouchMove(8, from + (to - from) * (static_cast<float>(i) / 4.0f));
    RunFrames(1);
  }
  input().InjectTouchEnd(8, to);
  RunFrames(3);
}

platform::Vector2 MenuWorld::CenterOf(const platform::GameObject& uiElement) {
  auto* rect = uiElement.GetComponent<platform::RectTransform>();
  if (!rect) return {};
  platform::Vector3 c[4];
  rect->GetWorldCorners(c);
  // Corners 0 and 2 are diagonal, so their midpoint is the centre: x 100 and 300 give 200.
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

platform::GameObject* MenuWorld::Find(const std::string& path) {
  return runtime_->Find(path, true);
}

void UseFirstCourseOnly() {
  GameProfile::Initialize();
  GameProfile* profile = GameProfile::Instance();
  // The guard leaves an empty or single-entry list alone, since resize would pad an empty one with
  // a null course.
  if (profile->courseDefinitions.size() > 1) profile->courseDefinitions.resize(1);
  profile->RefreshCourseUnlocks(false);
}

std::shared_ptr<CourseDefinition> AddTestCourse(const std::string& key, int starsToUnlock) {
  GameProfile::Initialize();
  GameProfile* profile = GameProfile::Instance();
  // Needs at least one course in the profile. The returned pointer is the very object in the list,
  // so later changes by a test reach the game.
  auto course = std::make_shared<CourseDefinition>(*profile->courseDefinitions.front());
  course->key = key;
  course->displayName = "Test " + key;
  course->starsToUnlock = starsToUnlock;
  // The copy brings along the first course's unlocked flag; it is cleared before the refresh
  // decides anew.
  course->isUnlocked = false;
  profile->courseDefinitions.push_back(course);
  profile->RefreshCourseUnlocks(false);  // as when the profile reads its course list
  return course;
}

void StoreRunningLevels(StorageManager& storage, const CourseDefinition& course, int levels,
                        int shots) {
  // Levels count from 1, inclusive: levels 3 and shots 2 store two shots for each of levels 1, 2
  // and 3.
  for (int level = 1; level <= levels; ++level)
    storage.SaveShots(course, level, true, shots, false);
  storage.SaveToDisk();
}

}  // namespace kickabout::test
