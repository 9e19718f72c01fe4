// Progress through the shipped game: the first course played level by level with pinned shot
// lines on the real level scenes and the real controller, the game quit after level 4 and
// started again on the same data folder, the run resumed and finished, and a second course
// unlocked by the new best run.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgressSupport.h"
#include "ProgressWorld.h"
#include "game/course/Course.h"
#include "game/course/GameProfile.h"
#include "game/course/Level.h"
#include "game/flow/ScriptedPlay.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"
#include "platform/core/Random.h"
#include "support/PinnedLines.h"

namespace kickabout::test {
namespace {

// The level solver's pinned lines (tests/courses): each level is played calm with its line for
// wind 0, so a change of a level's geometry or of the random draws before the wind is drawn
// needs no edit here.


// Plays one level as if started from the menu; returns the shots of its goal (0: no goal).
int PlayLevel(ProgressWorld& world, const std::shared_ptr<CourseDefinition>& course, int level) {
  GameProfile* profile = GameProfile::Instance();
  profile->activeCourseDefinition = course;
  profile->level = level;
  const std::string scene = StorageManager::GetCourseSceneName(*course, level);
  // Calm, as the line was found for; the same random draws as a fresh run otherwise.
  if (auto record = profile->FindLevelDefinition(scene)) record->windSpeedMin = record->windSpeedMax = 0;
  platform::Random::InitState(12345);
  std::ostringstream out;
  const int rc = RunScriptedPlay(world.runtime(), scene, CalmLine(scene), out);
  EXPECT_EQ(rc, 0) << out.str();
  const std::string text = out.str();
  const size_t at = text.find("{\"result\":\"goal\"");
  if (at == std::string::npos) {
    ADD_FAILURE() << "level " << level << " ended without a goal: " << text;
    return 0;
  }
  const size_t shots = text.find("\"shots\":", at);
  return std::stoi(text.substr(shots + 8));
}

// The StorageManager of the scene loaded now (level scenes bring their own).
StorageManager& Storage(ProgressWorld& world) {
  if (auto* s = world.runtime().FindObjectOfType<StorageManager>()) return *s;
  return AddStorage(world.runtime());
}

// A course beside the shipped one that the player's stars unlock.
// The course after the first one, locked until `starsToUnlock` for this test; any later courses
// are kept out of reach so that only this one can be unlocked by the run.
std::shared_ptr<CourseDefinition> AddSecondCourse(int starsToUnlock) {
  GameProfile* profile = GameProfile::Instance();
  if (profile->courseDefinitions.size() < 2) {
    auto copy = std::make_shared<CourseDefinition>(*profile->courseDefinitions.front());
    copy->key = "second";
    profile->courseDefinitions.push_back(copy);
  }
  auto second = profile->courseDefinitions[1];
  second->starsToUnlock = starsToUnlock;
  second->isUnlocked = false;
  for (size_t i = 2; i < profile->courseDefinitions.size(); ++i) {
    profile->courseDefinitions[i]->starsToUnlock = 1000000;
    profile->courseDefinitions[i]->isUnlocked = false;
  }
  profile->RefreshCourseUnlocks(false);  // as when the profile loads its course list
  return second;
}

TEST(ProgressScenario, ARunSurvivesAQuitResumesAtLevel5AndItsBestUnlocksTheNextCourse) {
  TempFolder dir;
  std::vector<int> shots(Course::MAX_HOLES + 1, 0);
  int oldBest = 0;
  {
    ProgressWorld world(dir.path());
    StorageManager& storage = AddStorage(world.runtime());
    auto course = GameProfile::Instance()->courseDefinitions.front();
    // A stored best of one star per level, which the run below beats.
    for (int level = 1; level <= Course::MAX_HOLES; ++level)
      storage.SaveShots(*course, level, false, course->GetLevelPar(level) + 3, false);
    storage.SaveToDisk();
    oldBest = storage.LoadOverallStarsEx(*course);
    ASSERT_EQ(oldBest, Course::MAX_HOLES);
    AddSecondCourse(oldBest + 1);
    for (int level = 1; level <= 4; ++level) {
      shots[level] = PlayLevel(world, course, level);
      ASSERT_GT(shots[level], 0);
      ASSERT_LE(shots[level], course->GetLevelPar(level)) << "a result at or under par is saved";
    }
  }  // the game quits

  std::shared_ptr<CourseDefinition> second;
  {
    ProgressWorld world(dir.path());
    StorageManager& storage = AddStorage(world.runtime());
    auto course = GameProfile::Instance()->courseDefinitions.front();
    second = AddSecondCourse(oldBest + 1);
    for (int level = 1; level <= Course::MAX_HOLES; ++level)
      EXPECT_EQ(storage.LoadShots(*course, level, true), level <= 4 ? shots[level] : 0) << level;
    ASSERT_EQ(storage.GetRunningLevel(*course), 5);
    EXPECT_EQ(storage.LoadOverallStarsEx(*course), oldBest)
        << "the stored best counts until beaten";

    // What the menu's "continue" does; this storage object goes with the scene it was in.
    storage.LoadLevel(*course, 5);
    ASSERT_TRUE([&] {
      // The scene is read on a worker thread: give it real time, a frame per millisecond.
      for (int i = 0; i < 5000 && world.runtime().activeSceneName() != "meadow_5"; ++i) {
        world.runtime().RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return world.runtime().activeSceneName() == "meadow_5";
    }());
    EXPECT_EQ(GameProfile::Instance()->level, 5);

    for (int level = 5; level <= Course::MAX_HOLES; ++level) {
      shots[level] = PlayLevel(world, course, level);
      ASSERT_GT(shots[level], 0);
      if (level < Course::MAX_HOLES) {
        EXPECT_FALSE(GameProfile::Instance()->courseToVisuallyUnlockInMenu)
            << "nothing to celebrate before the run becomes the best, level " << level;
      }
    }
    int stars = 0;
    for (int level = 1; level <= Course::MAX_HOLES; ++level) {
      EXPECT_EQ(Storage(world).LoadShots(*course, level, false), shots[level])
          << "the run is the best now";
      EXPECT_EQ(Storage(world).LoadShots(*course, level, true), 0) << "and no longer running";
      stars += Level::GetStarCount(course->GetLevelPar(level), shots[level]);
    }
    EXPECT_EQ(Storage(world).LoadOverallStarsEx(*course), stars);
    EXPECT_GT(stars, oldBest);
    EXPECT_EQ(Storage(world).GetRunningLevel(*course), -1);

    GameProfile* profile = GameProfile::Instance();
    EXPECT_EQ(profile->courseToVisuallyUnlockInMenu, second) << "the menu is told to celebrate";
    EXPECT_TRUE(second->isUnlocked);
    profile->ClearCourseToUnlockInMenu();    // the menu has shown it
    Storage(world).DeleteRunning(*course);   // a later change of the results
    shots[1] = PlayLevel(world, course, 1);  // and a new run's first level
    EXPECT_FALSE(profile->courseToVisuallyUnlockInMenu) << "celebrated once only";
    EXPECT_TRUE(second->isUnlocked);
  }

  ProgressWorld world(dir.path());
  StorageManager& storage = AddStorage(world.runtime());
  auto course = GameProfile::Instance()->courseDefinitions.front();
  second = AddSecondCourse(oldBest + 1);
  EXPECT_TRUE(second->isUnlocked) << "the stored best keeps it unlocked";
  EXPECT_FALSE(GameProfile::Instance()->courseToVisuallyUnlockInMenu)
      << "no second celebration after a restart";
  EXPECT_EQ(storage.LoadShots(*course, 1, true), shots[1]);
  EXPECT_EQ(storage.GetRunningLevel(*course), 2);
}

}  // namespace
}  // namespace kickabout::test
