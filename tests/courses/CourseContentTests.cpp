// The shipped courses, loaded through the real game profile and runtime: three courses of nine
// levels that unlock one after another, each with its own music; every device kind, the three
// contact tags and a teleport pair appear somewhere, and every scene that places water or
// explosive things also has the one scene service those devices look for.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/course/GameProfile.h"
#include "game/course/Hole.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/obstacles/BouncePlatform.h"
#include "game/obstacles/Bumper.h"
#include "game/obstacles/Explodable.h"
#include "game/obstacles/ExplosionManager.h"
#include "game/obstacles/Fan.h"
#include "game/obstacles/SeeSaw.h"
#include "game/obstacles/TNTBarrel.h"
#include "game/obstacles/Water.h"
#include "game/obstacles/WaterRings.h"
#include "game/obstacles/Wheel.h"
#include "platform/core/Resources.h"

namespace kickabout::test {
namespace {

struct SceneContent {
  std::map<std::string, int> kinds;  // device kind or contact tag -> count
};

SceneContent Inspect(GameWorld& world, const std::string& scene) {
  SceneContent c;
  platform::Runtime& rt = world.runtime();
  auto count = [&](const char* kind, size_t n) {
    if (n) c.kinds[kind] = static_cast<int>(n);
  };
  count("Bumper", rt.FindObjectsOfType<Bumper>(true).size());
  count("BouncePlatform", rt.FindObjectsOfType<BouncePlatform>(true).size());
  count("Fan", rt.FindObjectsOfType<Fan>(true).size());
  count("Water", rt.FindObjectsOfType<Water>(true).size());
  count("WaterRings", rt.FindObjectsOfType<WaterRings>(true).size());
  count("SeeSaw", rt.FindObjectsOfType<SeeSaw>(true).size());
  count("Wheel", rt.FindObjectsOfType<Wheel>(true).size());
  count("TNTBarrel", rt.FindObjectsOfType<TNTBarrel>(true).size());
  count("Explodable", rt.FindObjectsOfType<Explodable>(true).size());
  count("ExplosionManager", rt.FindObjectsOfType<ExplosionManager>(true).size());
  count("Hole", rt.FindObjectsOfType<Hole>(true).size());
  for (const char* tag : {"SandBunker", "KillBall", "NonStop"})
    count(tag, rt.FindGameObjectsWithTag(tag, true).size());
  (void)scene;
  return c;
}

TEST(CourseContent, ThreeCoursesOfNineLevelsUnlockInTurnEachWithItsOwnMusic) {
  GameWorld world;
  GameProfile::Initialize();
  const auto& courses = GameProfile::Instance()->courseDefinitions;
  ASSERT_GE(courses.size(), 3u);
  std::set<std::string> keys, names, music;
  int previousStars = -1;
  for (const auto& course : courses) {
    SCOPED_TRACE(course->key);
    EXPECT_TRUE(keys.insert(course->key).second);
    EXPECT_TRUE(names.insert(course->displayName).second) << course->displayName;
    EXPECT_TRUE(music.insert(course->soundtrack).second) << course->soundtrack;
    EXPECT_TRUE(platform::Resources::Exists("assets/sounds/" + course->soundtrack + ".json"))
        << course->soundtrack;
    EXPECT_GT(course->starsToUnlock, previousStars) << "each course needs more stars than the last";
    previousStars = course->starsToUnlock;
    ASSERT_EQ(course->levelDefinitions.size(), 9u);
    for (const auto& level : course->levelDefinitions) {
      EXPECT_TRUE(world.runtime().SceneExists(level->id)) << level->id;
      EXPECT_GE(level->par, 2) << level->id << ": a great player beats par";
      EXPECT_LE(level->windSpeedMin, level->windSpeedMax) << level->id;
    }
  }
  EXPECT_EQ(courses.front()->starsToUnlock, 0) << "the first course is open from the start";
}

TEST(CourseContent, EveryDeviceKindAppearsAndScenesCarryTheServicesTheirDevicesNeed) {
  std::vector<std::string> scenes;
  {
    GameWorld world;
    GameProfile::Initialize();
    for (const auto& course : GameProfile::Instance()->courseDefinitions)
      for (const auto& level : course->levelDefinitions) scenes.push_back(level->id);
  }
  ASSERT_EQ(scenes.size(), 27u);
  std::map<std::string, std::string> firstIn;  // kind -> first scene in course order
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    GameWorld world;
    GameManagement* gm = world.LoadLevel(scene);
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->gameState, GameState::WaitForAdjust) << "the level gets ready for the first aim";
    Level* level = gm->activeLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->goal.get(), nullptr);
    const SceneContent c = Inspect(world, scene);
    auto n = [&](const char* kind) { return c.kinds.count(kind) ? c.kinds.at(kind) : 0; };
    EXPECT_EQ(n("WaterRings"), n("Water") ? 1 : 0) << "one ripple effect where there is water";
    EXPECT_EQ(n("ExplosionManager"), n("TNTBarrel") + n("Explodable") ? 1 : 0)
        << "one debris pool where something can explode";
    EXPECT_EQ(n("Hole") % 2, 0) << "teleport holes come in pairs";
    for (const auto& [kind, count] : c.kinds) firstIn.insert({kind, scene});
  }
  for (const char* kind : {"Bumper", "BouncePlatform", "Fan", "Water", "SeeSaw", "Wheel",
                           "TNTBarrel", "Explodable", "Hole", "SandBunker", "KillBall", "NonStop"})
    EXPECT_TRUE(firstIn.count(kind)) << "no level uses " << kind;
}

}  // namespace
}  // namespace kickabout::test
