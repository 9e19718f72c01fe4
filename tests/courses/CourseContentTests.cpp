// The shipped courses, loaded through the real game profile and runtime: three courses of nine
// levels that unlock one after another, each with its own music; every device kind, the three
// contact tags and a teleport pair appear somewhere, and every scene that places water or
// explosive things also has the one scene service those devices look for. Raised ground reads
// as solid down past the bottom of the view, the courses grow harder as designed, and the
// levels that introduce a special ball type credit some of it where a pinned line rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "game/course/GameProfile.h"
#include "game/course/Hole.h"
#include "game/course/Level.h"
#include "game/flow/GameManagement.h"
#include "game/flow/ScriptedPlay.h"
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
#include "game/tutorial/DynamicTutorial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "support/PinnedLines.h"

namespace kickabout::test {
namespace {


int ShotCount(const std::string& line) {
  return 1 + static_cast<int>(std::count(line.begin(), line.end(), ','));
}

/// Every level scene of the shipped courses, in course order.
std::vector<std::string> AllLevelScenes() {
  std::vector<std::string> scenes;
  GameWorld world;
  GameProfile::Initialize();
  for (const auto& course : GameProfile::Instance()->courseDefinitions)
    for (const auto& level : course->levelDefinitions) scenes.push_back(level->id);
  return scenes;
}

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

// Raised ground reads as solid: a box of ground ends at or below the level's bottom border (so no
// view shows sky beneath it), and the ground under a slope is filled by a drawn piece that
// covers the slope's whole width from its surface down past the border.
TEST(CourseContent, NoRaisedGroundFloatsOverTheSky) {
  const std::vector<std::string> scenes = AllLevelScenes();
  ASSERT_EQ(scenes.size(), 27u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    GameWorld world;
    GameManagement* gm = world.LoadLevel(scene);
    ASSERT_NE(gm, nullptr);
    Level* level = gm->activeLevel();
    ASSERT_TRUE(level && level->HasBorders());
    const float border = level->borderBottom->position().y;
    platform::Runtime& rt = world.runtime();
    // Drawn-only pieces (no collider): their outlines in world x/y.
    struct Fill {
      float x0, x1, bottom;
    };
    std::vector<Fill> fills;
    for (platform::MeshRenderer* r : rt.FindObjectsOfType<platform::MeshRenderer>(true)) {
      if (r->outline.empty() || r->GetComponent<platform::Collider>()) continue;
      const platform::Vector3 at = r->transform().position();
      Fill f{1e9f, -1e9f, 1e9f};
      for (const auto& p : r->outline) {
        f.x0 = std::min(f.x0, at.x + p.x);
        f.x1 = std::max(f.x1, at.x + p.x);
        f.bottom = std::min(f.bottom, at.y + p.y);
      }
      fills.push_back(f);
    }
    int pieces = 0;
    for (platform::BoxCollider* box : rt.FindObjectsOfType<platform::BoxCollider>(true)) {
      if (box->isTrigger || box->material.name != "Grass") continue;
      ++pieces;
      const platform::Bounds b = box->bounds();
      const std::string name = box->gameObject().name();
      const platform::Vector3 e = box->transform().eulerAngles();
      const bool rotated = std::abs(std::remainder(e.z, 360.0f)) > 0.01f;
      if (!rotated) {
        EXPECT_LE(b.min().y, border + 1e-3f)
            << name << " ends at " << b.min().y << ", above the bottom border at " << border;
        continue;
      }
      // A slope: its box is a plank whose bounds reach past the surface's ends by up to its
      // thickness (the lower edge) and the overlap at the joints.
      const float inset = box->size.y + 0.15f;
      const bool filled = std::any_of(fills.begin(), fills.end(), [&](const Fill& f) {
        return f.x0 <= b.min().x + inset && f.x1 >= b.max().x - inset && f.bottom <= border;
      });
      EXPECT_TRUE(filled) << "nothing solid is drawn under the slope " << name;
    }
    EXPECT_GT(pieces, 0) << "a level without ground";
  }
}

// Courses grow harder: the shots a level takes are those of its longest pinned line (the
// solver's best under the level's hardest wind). The first course keeps to one- and two-shot
// holes (one may take three under its strongest wind); the second has two-shot holes from its
// middle on and three-shot ones among them; the third has several three-shot holes, so several
// pars of four or more; and each course's par is above the one before.
TEST(CourseContent, ParGrowsFromCourseToCourse) {
  struct Design {
    const char* course;
    int twoOrMore;       // at least this many levels take two shots or more
    int threeOrMoreMin;  // at least this many take three or more
    int threeOrMoreMax;  // and at most this many
    int parFourOrMore;   // at least this many have a par of four or more
  };
  const Design designs[] = {
      {"meadow", 5, 0, 1, 1},
      {"seaside", 5, 2, 9, 2},
      {"night", 5, 4, 9, 4},
  };
  std::map<std::string, int> shots;  // scene -> shots of its longest pinned line
  for (const PinnedLine& p : kPinnedLines) {
    int& n = shots[p.scene];
    n = std::max(n, ShotCount(p.shots));
  }
  GameWorld world;
  GameProfile::Initialize();
  const auto& courses = GameProfile::Instance()->courseDefinitions;
  ASSERT_EQ(courses.size(), std::size(designs));
  int previousPar = 0;
  for (size_t c = 0; c < courses.size(); ++c) {
    const Design& d = designs[c];
    SCOPED_TRACE(d.course);
    ASSERT_EQ(courses[c]->key, d.course);
    int two = 0, three = 0, parFour = 0, coursePar = 0;
    for (const auto& level : courses[c]->levelDefinitions) {
      ASSERT_TRUE(shots.count(level->id)) << level->id;
      const int n = shots[level->id];
      EXPECT_LE(n, 4) << level->id << ": no hole takes more than four shots";
      two += n >= 2;
      three += n >= 3;
      parFour += level->par >= 4;
      coursePar += level->par;
    }
    EXPECT_GE(two, d.twoOrMore);
    EXPECT_GE(three, d.threeOrMoreMin);
    EXPECT_LE(three, d.threeOrMoreMax);
    EXPECT_GE(parFour, d.parFourOrMore);
    EXPECT_GT(coursePar, previousPar) << "a course is no harder than the one before";
    previousPar = coursePar;
  }
}

// Once ball selection is on, the level that introduces a special ball type credits some of it:
// a marked area where a normal player's ball comes to rest, showing the card of that ball type
// and crediting three balls. In meadow_7 a roll through the cave stops in the hollow behind it
// (the pinned line stops short of the hollow, at the cave's mouth, and chips from there); in
// night_3 (scored in one lob over the crates) a ball that rolls up to the crates stops in it,
// and the explosive ball it credits blasts them.
TEST(CourseContent, BallTypeAreasCreditWhereTheBallComesToRest) {
  struct Area {
    const char* scene;
    BallSkinType skin;
    const char* card;
    const char* line;  // a line that rests in the area
  };
  const Area areas[] = {
      // A low roll through the cave (a stronger one stops on the slope before it).
      {"meadow_7", BallSkinType::Spike, "spike", "10:33"},
      // Low shots that run up to the crates (weaker ones stop short of the area).
      {"night_3", BallSkinType::Explodable, "explodable", "10:34"},
      {"night_3", BallSkinType::Explodable, "explodable", "10:38"},
      {"night_3", BallSkinType::Explodable, "explodable", "15:36"},
  };
  for (const Area& want : areas) {
    SCOPED_TRACE(std::string(want.scene) + " " + want.line);
    GameWorld world;
    GameProfile::Initialize();
    std::ostringstream out;
    ASSERT_EQ(RunScriptedPlay(world.runtime(), want.scene, want.line, out), 0) << out.str();
    ASSERT_NE(out.str().find("\"outcome\":\"rest\""), std::string::npos) << out.str();
    std::vector<DynamicTutorial*> found = world.runtime().FindObjectsOfType<DynamicTutorial>(true);
    ASSERT_EQ(found.size(), 1u);
    const DynamicTutorial& area = *found.front();
    EXPECT_TRUE(area.needsBallSelection);
    EXPECT_EQ(area.skinToCredit, want.skin);
    EXPECT_EQ(area.skinCountToCredit, 3);
    EXPECT_EQ(area.tutorialID, want.card);
    EXPECT_TRUE(area.ContainsBall()) << "the ball rests outside the area: " << out.str();
  }
}

}  // namespace
}  // namespace kickabout::test
