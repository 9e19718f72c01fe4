/*
 * Starts a course straight from the running scene on a button, key or touch. Update polls those
 * inputs and calls StartCourse, which takes a course from the profile, writes it back there as the
 * active one at level 1 and then requests the level's scene. The profile carries the choice, so it
 * is filled before the load is requested.
 */
#include "menu/main/MenuStarter.h"

#include "framework/core/GameEngine.h"
#include "game/course/GameProfile.h"
#include "game/flow/PlayInput.h"
#include "game/progress/StorageManager.h"
#include "menu/main/RegisterMenuTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"

namespace kickabout {

void MenuStarter::Describe(platform::TypeBuilder<MenuStarter>& t) {
  // The game registers this type with the others at start; the menu's types come with it.
  RegisterMenuTypes();
  t.Field("courseKey", &MenuStarter::courseKey).Method("StartCourse", &MenuStarter::StartCourse);
}

void MenuStarter::Awake() { GameEngine::Initialize(); }

void MenuStarter::Update() {
  // StartCourse sets the flag only after a course was found. A press that found none can therefore
  // be repeated, while later presses after a start are ignored here.
  if (started) return;
  bool go = PlayInput::ButtonDown(kButtonStart);
  if (platform::InputSystem* input = PlayInput::System()) {
    go = go || input->GetKeyDown(platform::Key::Return) || input->GetKeyDown(platform::Key::Space);
    for (const platform::Touch& t : input->touches())
      go = go || t.phase == platform::TouchPhase::Began;
  }
  if (go) StartCourse();
}

void MenuStarter::StartCourse() {
  GameProfile* profile = GameProfile::Instance();
  if (!profile || profile->courseDefinitions.empty()) {
    platform::Log::Error("MenuStarter: no course to start");
    return;
  }
  // An empty key takes the front of the list, which the check above has shown to exist. A key that
  // matches nothing ends in the null check below, before the profile is touched.
  auto course =
      courseKey.empty() ? profile->courseDefinitions.front() : profile->FindCourseShared(courseKey);
  if (!course) {
    platform::Log::Error("MenuStarter: no course '" + courseKey + "'");
    return;
  }
  started = true;
  profile->activeCourseDefinition = course;
  profile->lastPlayedCourse = course;
  profile->level = 1;
  const std::string scene = StorageManager::GetCourseSceneName(*course, 1);
  platform::Log::Info("MenuStarter: starting course '" + course->key + "' at " + scene);
  if (!platform::Runtime::Current().LoadScene(scene))
    platform::Log::Error("MenuStarter: level scene '" + scene + "' could not be loaded");
}

}  // namespace kickabout
