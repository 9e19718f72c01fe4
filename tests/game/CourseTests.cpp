/*
 * Checks course data in two stages: first the rules on values built in the test, then the content
 * that ships. The rule tests call Level, CourseDefinition and CourseCatalog directly with
 * hand-made records or JSON text and need no running world. The content tests create a GameWorld
 * and read the profile's first course. Where they load a scene, they take a fresh world for each
 * level and call GameProfile::Initialize before LoadScene.
 */
#include <gtest/gtest.h>

#include <limits>

#include <map>
#include <set>

#include "GameTestSupport.h"
#include "game/course/Course.h"
#include "game/course/CourseCatalog.h"
#include "game/course/GameProfile.h"
#include "game/course/Goal.h"
#include "game/course/Hole.h"
#include "game/course/Level.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace kickabout::test {
namespace {

// The rule is par + 3 - shots, cut to 1..5. Par 3 in 4 shots gives 2; par 5 in 2 shots gives 6 and
// is cut to 5; par 3 in 9 shots gives -3 and is raised to 1.
TEST(GameStarRule, FollowsParPlusThreeMinusShotsClampedToOneToFive) {
  struct Case {
    int par, shots, stars;
  };
  const Case cases[] = {{3, 3, 3}, {3, 1, 5}, {3, 4, 2}, {3, 9, 1}, {5, 2, 5},
                        {3, 2, 4}, {2, 4, 1}, {4, 5, 2}, {1, 1, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(Level::GetStarCount(c.par, c.shots), c.stars) << "par " << c.par << " shots " << c.shots;
  // Stored or content numbers at the int limits saturate instead of overflowing.
  EXPECT_EQ(Level::GetStarCount(std::numeric_limits<int>::max(), 1), 5);
  EXPECT_EQ(Level::GetStarCount(3, std::numeric_limits<int>::max()), 1);
  // The exact sum, min + 3 - max, lies far below the int range. Signed overflow is undefined in
  // C++, so the clamp has to act before a plain int can wrap.
  EXPECT_EQ(Level::GetStarCount(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), 1);
}

TEST(GameLevelWind, BoundsGiveZeroFixedOrAnInclusiveRange) {
  // A fixed seed makes the draws below repeatable, so the range check gives the same result on
  // each run.
  platform::Random::InitState(7);
  EXPECT_EQ(Level::RandomWind(0, 0), 0);
  EXPECT_EQ(Level::RandomWind(5, -3), 0) << "inverted bounds";
  EXPECT_EQ(Level::RandomWind(4, 4), 4);
  EXPECT_EQ(Level::RandomWind(-2, -2), -2);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int w = Level::RandomWind(-3, 5);
    ASSERT_GE(w, -3);
    ASSERT_LE(w, 5);
    seen.insert(w);
  }
  // From -3 to 5 there are 5 + 3 + 1 = 9 whole numbers. A draw that left out the upper bound would
  // give 8.
  EXPECT_EQ(seen.size(), 9u) << "both bounds and everything between are drawn";
}

// Level n gets the id "test_n" and par n + 1, so each level has its own par and a look-up that is
// off by one shows up as a wrong number.
CourseDefinition MakeCourse(int levels) {
  CourseDefinition c;
  c.key = "test";
  for (int i = 0; i < levels; ++i) {
    auto l = std::make_shared<LevelDefinition>();
    l->id = "test_" + std::to_string(i + 1);
    l->par = i + 2;
    c.levelDefinitions.push_back(l);
  }
  return c;
}

TEST(GameCourseDefinition, OnlyLevelNineIsTheLastLevel) {
  const CourseDefinition full = MakeCourse(Course::MAX_HOLES);
  // Index 8 is level nine. The rule is tied to that number and not to the end of the list, which
  // is why the course of five below has no last level.
  EXPECT_TRUE(full.IsLastLevel(full.levelDefinitions[8].get()));
  EXPECT_FALSE(full.IsLastLevel(full.levelDefinitions[7].get()));
  const CourseDefinition shortCourse = MakeCourse(5);
  for (const auto& l : shortCourse.levelDefinitions)
    EXPECT_FALSE(shortCourse.IsLastLevel(l.get())) << "a course of 5 levels has no last level";
  // A record that the course does not hold gets the number -1, and that must not be taken for a
  // last level.
  LevelDefinition stranger;
  EXPECT_EQ(full.GetLevelNumber(&stranger), -1);
  EXPECT_FALSE(full.IsLastLevel(&stranger));
}

TEST(GameCourseDefinition, LevelLookUpsAreOneBasedAndRefuseOutsideNumbers) {
  const CourseDefinition c = MakeCourse(3);
  EXPECT_EQ(c.GetLevelPar(1), 2);
  EXPECT_EQ(c.GetLevelPar(3), 4);
  EXPECT_TRUE(c.HasLevel(3));
  EXPECT_FALSE(c.HasLevel(4));
  EXPECT_EQ(c.GetLevelNumber(c.levelDefinitions[1].get()), 2);
  platform::LogCapture log;
  EXPECT_EQ(c.GetLevelDefinition(0), nullptr);
  EXPECT_TRUE(log.Contains("GETLEVELDEFINITION - LEVEL NUMBER < 0", platform::LogLevel::Error));
  // Without this the line logged for level 0 would still be in the capture, and the check that
  // level 4 does not log it would fail.
  log.Clear();
  EXPECT_EQ(c.GetLevelPar(4), 0);
  EXPECT_FALSE(log.Contains("LEVEL NUMBER < 0")) << "only numbers below 1 log that line";
  EXPECT_TRUE(log.Contains("outside the levels", platform::LogLevel::Error));
}

// Four entries go in and two come out: the one without a key and the second "a" are dropped, while
// "b" stays although its par is not a number.
TEST(GameCourseCatalog, ReadsCoursesAndReportsBadEntries) {
  std::vector<std::string> errors;
  auto list = CourseCatalog::Parse(R"({"courses": [
      {"key": "a", "displayName": "A", "starsToUnlock": 4, "infoTextColor": "#ff0000",
       "levels": [{"par": 3, "windSpeedMin": -2, "windSpeedMax": 5}, {"par": 2}]},
      {"displayName": "no key"},
      {"key": "a", "levels": []},
      {"key": "b", "levels": [{"par": "three"}]}]})",
                                   "test.json", &errors);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->key, "a");
  EXPECT_EQ(list[0]->starsToUnlock, 4);
  EXPECT_FLOAT_EQ(list[0]->infoTextColor.r, 1.0f);
  ASSERT_EQ(list[0]->levelCount(), 2);
  // The levels in the text carry no id, so the parser forms one from the course key and the
  // one-based position.
  EXPECT_EQ(list[0]->levelDefinitions[0]->id, "a_1");
  EXPECT_EQ(list[0]->levelDefinitions[0]->windSpeedMin, -2);
  EXPECT_EQ(list[0]->levelDefinitions[1]->par, 2);
  EXPECT_EQ(list[1]->key, "b");
  EXPECT_EQ(list[1]->levelDefinitions[0]->par, 3) << "a bad par keeps the default";
  // One error each for the missing key, the repeated key and the par given as text.
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_TRUE(CourseCatalog::Parse("not json", "x.json").empty());
}

TEST(GameCourseCatalog, NumbersOutsideTheirRangeAreReportedAndKeepTheDefault) {
  struct Case {
    const char* level;
    int par, windMin, windMax;
  };
  const Case cases[] = {
      {R"({"par": 0})", 3, 0, 0},                       // below 1: reported, default kept
      {R"({"par": -5})", 3, 0, 0},
      {R"({"par": 1e300})", 3, 0, 0},                   // not an int
      {R"({"par": 4294967299})", 3, 0, 0},              // would narrow to 3
      {R"({"par": 2, "windSpeedMax": 2147483647})", 2, 0, 0},
      {R"({"par": 2, "windSpeedMin": -1000})", 2, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    auto list = CourseCatalog::Parse(std::string(R"({"courses": [{"key": "a", "levels": [)") + c.level + "]}]}",
                                     "test.json", &errors);
    ASSERT_EQ(list.size(), 1u) << c.level;
    const auto& level = *list[0]->levelDefinitions[0];
    EXPECT_EQ(level.par, c.par) << c.level;
    EXPECT_EQ(level.windSpeedMin, c.windMin) << c.level;
    EXPECT_EQ(level.windSpeedMax, c.windMax) << c.level;
    // The count matters as much as the values. 4294967299 is 2^32 + 3, and narrowing it would give
    // 3, the same as the default par, so the reported error is what tells a refusal from a silent
    // wrap.
    EXPECT_EQ(errors.size(), 1u) << c.level;
  }
}

TEST(GameCourseContent, TheFirstCourseHasNineLevelsWithScenes) {
  GameWorld world;
  GameProfile* profile = GameProfile::Instance();
  ASSERT_NE(profile, nullptr);
  ASSERT_FALSE(profile->courseDefinitions.empty());
  const CourseDefinition& first = *profile->courseDefinitions.front();
  EXPECT_EQ(first.starsToUnlock, 0);
  ASSERT_EQ(first.levelCount(), Course::MAX_HOLES);
  for (int n = 1; n <= Course::MAX_HOLES; ++n) {
    // Scene names are built from the course key and the one-based level number, so renaming the
    // key without the scenes breaks this link.
    EXPECT_TRUE(world.runtime().SceneExists(first.key + "_" + std::to_string(n))) << n;
    EXPECT_GE(first.GetLevelPar(n), 2);
  }
}

}  // namespace
}  // namespace kickabout::test

namespace kickabout::test {
namespace {

// The first course teaches: the aim hint on its first level, the overview hint on the second,
// and no other level repeats them.
TEST(GameCourseContent, TheFirstLevelsTeachAimingAndTheOverview) {
  for (int n = 1; n <= Course::MAX_HOLES; ++n) {
    SCOPED_TRACE(n);
    GameWorld world;
    GameProfile::Initialize();
    ASSERT_TRUE(world.runtime().LoadScene("meadow_" + std::to_string(n)));
    auto levels = world.runtime().FindObjectsOfType<Level>(true);
    ASSERT_EQ(levels.size(), 1u);
    // Comparing with n == 1 checks both directions: the hint is present on its own level and
    // absent on the other eight.
    EXPECT_EQ(levels.front()->hasAimTutorial, n == 1);
    EXPECT_EQ(levels.front()->hasZoomTutorial, n == 2);
  }
}

TEST(GameCourseContent, EveryLevelSceneLoadsWithoutErrorsAndHasItsParts) {
  // Counts holes, not pairs: each hole of a pair adds one, so the total is halved at the end.
  int holePairs = 0;
  for (int n = 1; n <= Course::MAX_HOLES; ++n) {
    SCOPED_TRACE(n);
    GameWorld world;
    GameProfile::Initialize();
    // The capture starts before the scene loads, so errors from loading are seen as well as those
    // from the two frames after it.
    platform::LogCapture log;
    ASSERT_TRUE(world.runtime().LoadScene("meadow_" + std::to_string(n)));
    world.RunFrames(2);
    for (const auto& line : log.lines())
      EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    auto levels = world.runtime().FindObjectsOfType<Level>(true);
    ASSERT_EQ(levels.size(), 1u);
    Level& level = *levels.front();
    ASSERT_NE(level.levelDefinition, nullptr);
    EXPECT_EQ(GameProfile::Instance()->GetLevelNumber(level.levelDefinition.get()), n);
    EXPECT_TRUE(level.HasBorders());
    // The start and the goal must lie between the borders, otherwise a ball resting there would
    // already be outside the field.
    EXPECT_LT(level.borderLeft->position().x, level.GetStartPosition().x);
    EXPECT_GT(level.borderRight->position().x, level.GetGoalPosition().x);
    EXPECT_NE(level.transform().Find("StartPosition"), nullptr);
    ASSERT_NE(level.goal.get(), nullptr);
    EXPECT_NE(level.goal->speedColliderLeft.get(), nullptr);
    EXPECT_NE(level.goal->speedColliderRight.get(), nullptr);
    // A goal through the mouth needs one collider and then the other, so both references must not
    // point to the same object.
    EXPECT_NE(level.goal->speedColliderLeft.get(), level.goal->speedColliderRight.get());
    for (Hole* hole : world.runtime().FindObjectsOfType<Hole>(true)) {
      ASSERT_NE(hole->counterPart.get(), nullptr) << hole->name();
      // The link has to lead back to the same hole. A one-way link would pass the null check above
      // and still fail here.
      EXPECT_EQ(hole->counterPart->counterPart.get(), hole) << "holes come in pairs";
      ++holePairs;
    }
  }
  EXPECT_GE(holePairs / 2, 1) << "at least one level has a teleport hole pair";
}

}  // namespace
}  // namespace kickabout::test
