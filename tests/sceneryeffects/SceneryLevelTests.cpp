// The backdrop effects in real levels: they add no physics (no collider, no rigid body, the
// level keeps its body count while they run), the fish stay in the water, and a level played
// with all four effects in it ends exactly as without them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameTestSupport.h"
#include "framework/core/GameEngine.h"
#include "game/ball/Ball.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/flow/RegisterGameTypes.h"
#include "game/flow/ScriptedPlay.h"
#include "game/obstacles/Water.h"
#include "game/progress/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/InputStartup.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenery/effects/Airplane.h"
#include "scenery/effects/Fish.h"
#include "scenery/effects/FishSchool.h"
#include "scenery/effects/Meteor.h"
#include "scenery/effects/PlaneSpawner.h"
#include "scenery/effects/WeatherCloud.h"
#include "scenery/effects/WeatherSky.h"
#include "support/PinnedLines.h"

namespace kickabout::test {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::Vector3;

// Three checks build on each other here. The first loads templates one by one and compares physics
// counts before and after. The second puts all four effects into a running level and watches them
// frame by frame. The third writes a content folder whose scenes already hold the effects, plays
// the same scripted shots with and without them, and compares the printed text. The second check
// and the content folder share this list, so a name added here reaches both.
const char* const kEffects[] = {"SceneryClouds", "SceneryAeroplane", "SceneryMeteors",
                                "SceneryFish"};

// Both numbers have to match, so one body more and one collider less do not cancel out, and a lost
// collider fails a test just as an added one does.
struct PhysicsCount {
  size_t bodies = 0, colliders = 0;
  bool operator==(const PhysicsCount&) const = default;
};

// These are totals over the whole runtime, so they only mean something when compared with an
// earlier count from the same world.
PhysicsCount CountPhysics(platform::Runtime& rt) {
  return {rt.FindObjectsOfType<platform::Rigidbody>(true).size(),
          rt.FindObjectsOfType<platform::Collider>(true).size()};
}

TEST(SceneryEffectTemplates, CarryNoColliderOrRigidBody) {
  GameWorld world;
  // Besides the four roots in kEffects, this names five templates for single clouds and models, so
  // a collider in one of those is reported under its own name.
  for (const char* name : {"SceneryClouds", "SceneryCloudsPuff", "SceneryCloudsLong",
                           "SceneryCloudsTall", "SceneryAeroplane", "SceneryAeroplaneModel",
                           "SceneryMeteors", "SceneryFish", "SceneryFishModel"}) {
    SCOPED_TRACE(name);
    // Counted anew in each round, because the objects of earlier rounds are still in the world.
    const PhysicsCount before = CountPhysics(world.runtime());
    GameObject* go = world.runtime().Instantiate(name);
    ASSERT_NE(go, nullptr) << "the template loads";
    // Two frames give start-up code a chance to run, so physics added after Instantiate would be
    // counted too.
    world.RunFrames(2);
    EXPECT_EQ(CountPhysics(world.runtime()), before);
  }
}

TEST(SceneryEffectsInALevel, AddNoPhysicsAndTheFishStayInTheWater) {
  GameWorld world;
  GameManagement* gm = world.LoadLevel("seaside_1");
  ASSERT_NE(gm, nullptr);
  platform::Runtime& rt = world.runtime();
  // Has to be taken before the effects are created, as it is the baseline for the last check of
  // the test.
  const PhysicsCount before = CountPhysics(rt);
  const auto waters = rt.FindObjectsOfType<Water>();
  ASSERT_FALSE(waters.empty()) << "seaside_1 has water";

  for (const char* name : kEffects) ASSERT_NE(rt.Instantiate(name), nullptr) << name;
  world.RunFrames(2);
  auto* spawner = rt.FindObjectOfType<PlaneSpawner>();
  auto* sky = rt.FindObjectOfType<WeatherSky>();
  auto* school = rt.FindObjectOfType<FishSchool>();
  ASSERT_TRUE(spawner && sky && school);
  // With 2 waters and 3 fish per water, for example, the school must hold 6.
  EXPECT_EQ(school->fish.size(), waters.size() * static_cast<size_t>(school->fishPerWater));
  EXPECT_GT(rt.FindObjectOfType<WeatherCloud>()->totalCloudsActivated, 0);
  spawner->timeBeforeSpawn = 0;  // everything under way at once
  ASSERT_NE(sky->meteor.get(), nullptr);
  // Starting the meteor by hand, 30 above the ball, makes sure a fall happens within the frames
  // watched below.
  sky->meteor->ActivateAt(gm->ball->transform().position() + Vector3{0, 30, 20});

  // Where each fish's water is: the box of the nearest Water below it.
  struct Box {
    Vector3 lo, hi;
  };
  std::vector<Box> boxes;
  for (Water* w : waters) {
    auto* b = w->GetComponent<platform::BoxCollider>();
    ASSERT_NE(b, nullptr);
    // The collider's centre is in local space, so it is moved to world space before the corners
    // are built round it.
    const Vector3 c = b->transform().TransformPoint(b->center);
    const Vector3 s = b->transform().lossyScale();
    // Half the size times the world scale: a size of 2 at scale 5 gives 5, so the box reaches 5 to
    // each side. Rotation plays no part; the box lies along the world axes.
    const Vector3 h{b->size.x * s.x / 2, b->size.y * s.y / 2, b->size.z * s.z / 2};
    boxes.push_back({c - h, c + h});
  }
  // One box is enough, so each fish may be in a different water. The comparisons are strict, so a
  // point exactly on a face counts as outside.
  auto inWater = [&](Vector3 p) {
    for (const Box& b : boxes)
      if (p.x > b.lo.x && p.x < b.hi.x && p.y > b.lo.y && p.y < b.hi.y && p.z > b.lo.z &&
          p.z < b.hi.z)
        return true;
    return false;
  };
  bool planeFlew = false, meteorFell = false;
  for (int frame = 0; frame < 500; ++frame) {
    world.RunFrames(1);
    // The plane may not exist yet, hence the null check. The flag keeps its value once set, so the
    // flight may be over before the loop ends.
    planeFlew |= spawner->airplane && spawner->airplane->IsShown();
    meteorFell |= sky->meteor && sky->meteor->state == MeteorState::Fall;
    for (auto& f : school->fish) {
      // ASSERT ends the test at the first stray fish instead of repeating the failure for hundreds
      // of frames.
      ASSERT_NE(f.get(), nullptr);
      ASSERT_NE(f->body.get(), nullptr);
      ASSERT_TRUE(inWater(f->body->position()))
          << "frame " << frame << " fish at x " << f->body->position().x;
    }
  }
  EXPECT_TRUE(planeFlew);
  EXPECT_TRUE(meteorFell);
  EXPECT_EQ(CountPhysics(rt), before) << "the effects add no collider and no rigid body";
}

// The levels' pinned lines {scene, wind, shots} (written by the level solver).
struct Case {
  const char* scene;
  const char* shots;
};

/// A content folder that is the shipped one, except that the given level scenes also carry all
/// four effects as root objects.
class ContentWithEffects {
 public:
  // Only the scenes folder is a real directory; everything beside it is linked to the source. That
  // way scene files can be replaced here while the source folder stays untouched.
  explicit ContentWithEffects(const std::vector<std::string>& scenes) {
    const fs::path src = KICKABOUT_SCENERY_CONTENT_DIR;
    for (const auto& e : fs::directory_iterator(src))
      if (e.path().filename() != "scenes")
        fs::create_directory_symlink(e.path(), dir_ / e.path().filename());
    fs::create_directories(dir_ / "scenes");
    for (const auto& e : fs::directory_iterator(src / "scenes")) {
      const std::string name = e.path().stem().string();
      if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
        fs::create_symlink(e.path(), dir_ / "scenes" / e.path().filename());
        continue;
      }
      std::ifstream in(e.path());
      nlohmann::json doc = nlohmann::json::parse(in);
      // The inner braces make an object with the single key "template". It goes at the end of the
      // list, so the scene's own objects keep their order.
      for (const char* effect : kEffects) doc["objects"].push_back({{"template", effect}});
      // The stream is a temporary that closes at the end of the statement, so the file is fully
      // written before a game reads it.
      std::ofstream(dir_ / "scenes" / e.path().filename()) << doc.dump(1);
    }
  }
  // remove_all deletes the links and not what they point to. The error code keeps it from throwing
  // inside a destructor.
  ~ContentWithEffects() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path() const { return dir_.string(); }

 private:
  // Runs before the constructor body, which relies on an existing, empty folder. The process id
  // keeps test processes running side by side apart.
  fs::path dir_ = [] {
    fs::path d =
        fs::temp_directory_path() / ("kickabout-scenery-content-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
  }();
};

/// Plays `shots` in a fresh game reading its content from `contentDir` ("" = the shipped one).
std::string Play(const std::string& contentDir, const std::string& scene, const std::string& shots,
                 int* rc, size_t* effectObjects) {
  TempFolder data;
  // These three hold state outside the runtime, so they are cleared to give both plays the same
  // start.
  SaveSystem::Clear();
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  std::string out;
  {
    platform::RuntimeOptions options;
    // A fixed step makes the two plays advance alike, which the comparison of their text depends
    // on.
    options.fixedFrameTime = 0.02f;
    options.dataDir = data.path();
    options.contentDir = contentDir;
    platform::Runtime runtime(options);
    RegisterAllTypes();
    (void)platform::StartInput(runtime, false);
    platform::Preferences::DeleteAll();
    std::ostringstream lines;
    std::ostringstream errors;
    // Redirected only for the play itself; the old buffer must be back before `errors` is
    // destroyed.
    std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
    *rc = RunScriptedPlay(runtime, scene, shots, lines);
    std::cerr.rdbuf(old);
    // Text and object count are taken while the runtime is alive; it ends with this block, before
    // the resets below.
    out = lines.str();
    *effectObjects = runtime.FindObjectsOfType<WeatherCloud>(true).size() +
                     runtime.FindObjectsOfType<PlaneSpawner>(true).size() +
                     runtime.FindObjectsOfType<WeatherSky>(true).size() +
                     runtime.FindObjectsOfType<FishSchool>(true).size();
  }
  GameProfile::ResetForTests();
  GameEngine::ResetForTests();
  return out;
}

TEST(SceneryEffectsInALevel, APinnedLineEndsTheSameWithAllEffectsInTheScenery) {
  ContentWithEffects content({"seaside_1", "night_3"});
  // Water (fish) on the seaside, the meteors' course at night: each level's first pinned line.
  for (const std::string scene : {"seaside_1", "night_3"}) {
    SCOPED_TRACE(scene);
    const PinnedLine* line = nullptr;
    // The test on `line` keeps the first match when a scene has several pinned lines.
    for (const PinnedLine& p : kPinnedLines)
      if (!line && scene == p.scene) line = &p;
    ASSERT_NE(line, nullptr);
    const Case c{line->scene, line->shots};
    int rcPlain = -1, rcEffects = -1;
    size_t plainEffects = 0, withEffects = 0;
    const std::string plain = Play("", c.scene, c.shots, &rcPlain, &plainEffects);
    const std::string effects = Play(content.path(), c.scene, c.shots, &rcEffects, &withEffects);
    ASSERT_EQ(rcPlain, 0);
    ASSERT_EQ(rcEffects, 0);
    // At least four, not exactly four, because clouds are counted one by one while the others are
    // counted by their controlling component.
    EXPECT_GE(withEffects, 4u) << "the effects were in the level";
    // Without a result in the text, two equally empty outputs would pass the comparison below.
    EXPECT_NE(plain.find("{\"result\":"), std::string::npos) << plain;
    EXPECT_EQ(effects, plain) << "shot positions and result match to the millimetre";
  }
}

}  // namespace
}  // namespace kickabout::test
