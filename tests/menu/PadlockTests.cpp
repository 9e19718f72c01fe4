// The padlock on a locked course's presentation in the real "Menu" scene: its star number, the
// hinged swing when the player changes course or tries to start the locked course, the unlock
// animation reaching its handler, and the signs refreshed when the remote configuration lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "MenuWorld.h"
#include "game/course/CourseDefinition.h"
#include "game/course/GameProfile.h"
#include "game/course/StaticRemoteValues.h"
#include "menu/main/MainMenu.h"
#include "menu/presentation/CoursePresentation.h"
#include "menu/presentation/LevelSign.h"
#include "menu/presentation/PadLock.h"
#include "menu/presentation/PadlockRotator.h"
#include "menu/presentation/RepresentationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace kickabout::test {
namespace {

using State = MainMenu::MenuState;
using platform::Key;

/// Degrees the padlock hangs away from straight down (positive: turned about +z).
float SwingDegrees(const PadLock& lock) {
  const platform::Vector3 up = lock.transform().up();
  return std::atan2(-up.x, up.y) * 57.2957795f;
}

/// The menu with the shipped first course and a second one locked until `starsToUnlock`, in
/// course selection on the first course. `values`, when given, are the profile's remote values
/// from the menu's start.
struct LockedCourseMenu {
  TempFolder dir;
  MenuWorld world{dir.path()};
  std::shared_ptr<CourseDefinition> hills;
  MainMenu* menu = nullptr;

  explicit LockedCourseMenu(int starsToUnlock, std::shared_ptr<StaticRemoteValues> values = {}) {
    if (!world.LoadMenu()) return;
    UseFirstCourseOnly();
    hills = AddTestCourse("hills", starsToUnlock);
    if (values) GameProfile::Instance()->SetRemoteValues(values);
    menu = world.LoadMenu();
    if (menu) world.Key(Key::Return);
  }
  CoursePresentation* presentation(const CourseDefinition& course) {
    return menu->representationManager->GetCoursePresentation(&course);
  }
  PadLock* padlockOf(const CourseDefinition& course) {
    CoursePresentation* p = presentation(course);
    return p ? p->padLock.get() : nullptr;
  }
  bool GoToHills() {
    world.Key(Key::RightArrow);
    return world.RunUntil([&] { return !menu->representationManager->IsSwitchingRepresentation(); },
                          2.0f) &&
           menu->presentedCourse() == hills.get();
  }
  /// The largest swing over the next `seconds` of game time.
  float LargestSwing(const PadLock& lock, float seconds) {
    float most = 0.0f;
    world.RunUntil(
        [&] {
          most = std::max(most, std::fabs(SwingDegrees(lock)));
          return false;
        },
        seconds);
    return most;
  }
};

TEST(Padlock, HangsOnTheLockedCourseWithItsStarsSwingsWhenNudgedAndSettlesBack) {
  LockedCourseMenu m(30);
  ASSERT_TRUE(m.menu);
  ASSERT_EQ(m.menu->state, State::CourseSelect);
  PadLock* open = m.padlockOf(*m.menu->presentedCourse());
  PadLock* lock = m.padlockOf(*m.hills);
  ASSERT_TRUE(open && lock) << "every presentation carries a padlock";
  EXPECT_FALSE(open->gameObject().activeInHierarchy()) << "no padlock on an open course";
  ASSERT_TRUE(lock->gameObject().activeInHierarchy());
  EXPECT_EQ(lock->starsText(), "30");
  ASSERT_TRUE(lock->padlockRotator);
  EXPECT_NE(lock->padlockRotator.get(), open->padlockRotator.get()) << "each lock its own hinge";
  EXPECT_LT(m.LargestSwing(*lock, 1.0f), 0.01f) << "held still until the first nudge";

  ASSERT_TRUE(m.GoToHills());
  EXPECT_TRUE(lock->padlockRotator->nuged) << "a course change nudges the presented padlock";
  const float swing = m.LargestSwing(*lock, 1.5f);
  EXPECT_GT(swing, 4.0f) << "the nudge swings it visibly";
  EXPECT_LT(swing, 60.0f) << "a swing, not a spin round the hinge";

  ASSERT_TRUE(m.world.RunUntil(
      [&] {
        return std::fabs(SwingDegrees(*lock)) < 0.5f &&
               std::fabs(lock->padlockRotator->angularSpeedZ()) < PadlockRotator::kSettleSpeed;
      },
      20.0f))
      << "it comes back to rest hanging down; now at " << SwingDegrees(*lock);
  const platform::Vector3 hinge = lock->transform().position();

  m.world.Key(Key::Return);  // start on the locked course: buzz, sign spin and a nudge
  EXPECT_EQ(m.menu->state, State::CourseSelect);
  EXPECT_GT(m.LargestSwing(*lock, 1.0f), 4.0f) << "trying to start the locked course swings it";
  EXPECT_NEAR((lock->transform().position() - hinge).Magnitude(), 0.0f, 1e-4f)
      << "it turns about its hinge point, it does not travel";
}

/// Counts the calls it gets.
struct RecordingHandler : IPadLockHandler {
  int calls = 0;
  PadLock* last = nullptr;
  void OnPadLockUnlockAnimationFinished(PadLock& padLock) override {
    ++calls;
    last = &padLock;
  }
};

TEST(Padlock, TheUnlockAnimationsEndReachesItsHandlerOnce) {
  LockedCourseMenu m(30);
  ASSERT_TRUE(m.menu);
  ASSERT_TRUE(m.GoToHills());
  PadLock* lock = m.padlockOf(*m.hills);
  ASSERT_TRUE(lock && lock->gameObject().activeInHierarchy());

  RecordingHandler recorder;
  lock->Unlock(&recorder);
  m.world.RunFrames(5);
  EXPECT_EQ(recorder.calls, 0) << "not before the animation has played";
  ASSERT_TRUE(m.world.RunUntil([&] { return recorder.calls > 0; }, 3.0f));
  m.world.RunFrames(30);
  EXPECT_EQ(recorder.calls, 1) << "once per unlock";
  EXPECT_EQ(recorder.last, lock);
}

TEST(Padlock, TheMainMenuAsHandlerHidesThePadlockAndShowsTheTitle) {
  LockedCourseMenu m(30);
  ASSERT_TRUE(m.menu);
  ASSERT_TRUE(m.GoToHills());
  PadLock* lock = m.padlockOf(*m.hills);
  ASSERT_TRUE(lock);
  lock->Unlock(m.menu);
  m.world.RunFrames(5);
  EXPECT_TRUE(lock->gameObject().activeInHierarchy()) << "shown while it plays";
  ASSERT_TRUE(m.world.RunUntil([&] { return !lock->gameObject().activeInHierarchy(); }, 3.0f));
  EXPECT_FALSE(lock->padlockRotator->gameObject().activeInHierarchy()) << "its hinge goes too";
  EXPECT_EQ(m.menu->state, State::Main);
  EXPECT_TRUE(m.world.Find("Canvas/Title")->activeInHierarchy());
  EXPECT_FALSE(m.world.Find("Canvas/Start")->activeInHierarchy());
}

// ---- the remote configuration

TEST(RemoteConfiguration, ADownloadWhileTheMenuIsOpenRefreshesSignsAndPadlocks) {
  auto values = std::make_shared<StaticRemoteValues>();
  LockedCourseMenu m(30, values);
  ASSERT_TRUE(m.menu);
  const size_t listeners = values->downloaded.Count();
  ASSERT_TRUE(m.GoToHills());
  CoursePresentation* p = m.presentation(*m.hills);
  ASSERT_TRUE(p && p->levelSign && p->padLock);
  ASSERT_EQ(p->levelSign->starsText(), "30");

  values->SetInt("Courses/hills/StarsToUnlock", 12);
  values->MarkDownloaded();
  EXPECT_EQ(p->levelSign->starsText(), "12");
  EXPECT_EQ(p->padLock->starsText(), "12");
  EXPECT_EQ(m.menu->labelCourseInfo->text(), "Locked - 12 stars needed (12 to go)");

  // A new menu replaces the old one's subscription rather than adding to it.
  MainMenu* again = m.world.LoadMenu();
  ASSERT_TRUE(again);
  EXPECT_EQ(values->downloaded.Count(), listeners) << "the destroyed menu unsubscribed";
  values->SetInt("Courses/hills/StarsToUnlock", 7);
  values->MarkDownloaded();
  EXPECT_EQ(
      again->representationManager->GetCoursePresentation(m.hills.get())->levelSign->starsText(),
      "7");
}

}  // namespace
}  // namespace kickabout::test
