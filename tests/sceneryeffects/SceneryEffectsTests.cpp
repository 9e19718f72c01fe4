// The backdrop effects on their own, in a bare scene with four border markers: clouds drifting
// and coming back, the aeroplane's crossing and engine volume, the meteor's timing and fall,
// and the fish's circles. The effects are built from the shipped templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "GameTestSupport.h"
#include "audio/GameEngineAudioSourceDistance.h"
#include "game/course/BorderContainer.h"
#include "game/progress/StorageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "scenery/effects/Airplane.h"
#include "scenery/effects/Cloud.h"
#include "scenery/effects/Fish.h"
#include "scenery/effects/Meteor.h"
#include "scenery/effects/PlaneSpawner.h"
#include "scenery/effects/SceneryModel.h"
#include "scenery/effects/WeatherCloud.h"
#include "scenery/effects/WeatherSky.h"

namespace kickabout::test {
namespace {

using platform::GameObject;
using platform::Vector3;

// The border rectangle the tests place their markers on: 80 metres wide and 30 high. The expected
// start and end positions below are all derived from these four numbers.
constexpr float kLeft = -20, kRight = 60, kBottom = -5, kTop = 25;
// The frame step handed to each GameWorld here. Tests turn frames into seconds with it, so 50
// frames are one second.
constexpr float kDt = 0.02f;

// Each test gets its own world through world_. Nothing is put in it beforehand: a test that needs
// a level's limits calls Borders() itself, which lets one test check what happens without them.
class SceneryWorld : public ::testing::Test {
 protected:
  platform::Runtime& rt() { return world_.runtime(); }

  /// A border container with its four markers, as a level has it.
  BorderContainer& Borders() {
    GameObject& go = rt().CreateGameObject("Borders");
    auto* b = go.AddComponent<BorderContainer>();
    // Only one coordinate of a marker carries meaning: x for left and right, y for bottom and top.
    // The others stay 0.
    auto marker = [&](const char* name, Vector3 p) {
      GameObject& m = rt().CreateGameObject(name, &go.transform());
      m.transform().SetPosition(p);
      return &m.transform();
    };
    b->borderLeft = marker("Left", {kLeft, 0, 0});
    b->borderRight = marker("Right", {kRight, 0, 0});
    b->borderBottom = marker("Bottom", {0, kBottom, 0});
    b->borderTop = marker("Top", {0, kTop, 0});
    return *b;
  }

  // Builds a shipped template and returns the T on its root object. The result is null when the
  // template cannot be built or its root has no T, so callers assert on it before use.
  template <class T>
  T* Make(const std::string& templateName) {
    GameObject* go = platform::Instantiate(templateName);
    return go ? go->GetComponent<T>() : nullptr;
  }

  GameWorld world_{kDt};
};

// ---------------------------------------------------------------- models

TEST_F(SceneryWorld, EveryModelIsALowPolyVertexColouredMeshOfItsSize) {
  struct Case {
    const char* templateName;
    SceneryModelKind kind;
    float minSize, maxSize;  // metres along the longest axis
  };
  // The aeroplane and its propeller are two models in one template, so that template appears twice
  // and the part is picked by kind further down.
  const Case cases[] = {{"SceneryCloudsPuff", SceneryModelKind::CloudPuff, 14, 24},
                        {"SceneryCloudsLong", SceneryModelKind::CloudLong, 18, 28},
                        {"SceneryCloudsTall", SceneryModelKind::CloudTall, 12, 24},
                        {"SceneryAeroplaneModel", SceneryModelKind::Aeroplane, 4, 6},
                        {"SceneryAeroplaneModel", SceneryModelKind::Propeller, 1.4f, 1.8f},
                        {"SceneryFishModel", SceneryModelKind::Fish, 0.5f, 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    const platform::Mesh m = SceneryModel::Build(c.kind);
    ASSERT_FALSE(m.indices.empty());
    // Three indices make one triangle, so this limits triangles, not vertices.
    EXPECT_LT(m.indices.size() / 3, 2000u) << "low-poly";
    ASSERT_EQ(m.colors.size(), m.positions.size()) << "a colour per vertex";
    // Each colour is packed into one number with 8 bits per channel, so that a set can count the
    // different ones. For example (1, 0.5, 0) becomes 255, 127, 0, which is 0xFF7F00. Colours that
    // fall on the same 8-bit steps count as one.
    std::set<uint32_t> shades;
    for (const platform::Color& col : m.colors)
      shades.insert(static_cast<uint32_t>(col.r * 255) << 16 |
                    static_cast<uint32_t>(col.g * 255) << 8 | static_cast<uint32_t>(col.b * 255));
    EXPECT_GE(shades.size(), 2u) << "shaded or in several colours, not one flat colour";
    // Measured on the mesh as built, before any scale a template might put on it.
    const Vector3 size = m.boundsMax() - m.boundsMin();
    const float longest = std::max({size.x, size.y, size.z});
    EXPECT_GE(longest, c.minSize);
    EXPECT_LE(longest, c.maxSize);
    // The template draws it: its SceneryModel hands the mesh to the renderer beside it.
    GameObject* go = platform::Instantiate(c.templateName);
    ASSERT_NE(go, nullptr);
    bool drawn = false;
    for (SceneryModel* sm : go->GetComponentsInChildren<SceneryModel>(true)) {
      // Other models in the same template are skipped. If no model of the wanted kind turns up,
      // drawn stays false and the check after the loop fails.
      if (sm->model != c.kind) continue;
      auto* r = sm->GetComponent<platform::MeshRenderer>();
      ASSERT_NE(r, nullptr);
      auto mesh = r->GetMesh();
      // An equal index count ties the renderer's mesh to the one built above without comparing
      // every vertex. The null test comes first because the sizes are read through the pointer.
      drawn = mesh && mesh->colors.size() == mesh->positions.size() &&
              mesh->indices.size() == m.indices.size();
    }
    EXPECT_TRUE(drawn);
    // Removed at once so that the next case, which may use the same template, starts without this
    // copy.
    rt().DestroyImmediate(go);
  }
}

// ---------------------------------------------------------------- clouds

TEST_F(SceneryWorld, CloudsFillTheSkyAtStartAsManyAsAsked) {
  // Zero checks that an empty sky is accepted, one and four that the number asked for is met
  // exactly.
  for (int count : {0, 1, 4}) {
    SCOPED_TRACE(count);
    // A new world for each count, so that clouds of the previous round cannot enter the totals.
    // The fixture's own world is still alive, which is why everything here is created through r.
    GameWorld fresh(kDt);
    platform::Runtime& r = fresh.runtime();
    GameObject& bo = r.CreateGameObject("Borders");
    auto* b = bo.AddComponent<BorderContainer>();
    for (auto [name, p] :
         {std::pair{"L", Vector3{kLeft, 0, 0}}, std::pair{"R", Vector3{kRight, 0, 0}},
          std::pair{"B", Vector3{0, kBottom, 0}}, std::pair{"T", Vector3{0, kTop, 0}}}) {
      GameObject& m = r.CreateGameObject(name);
      m.transform().SetPosition(p);
      // The first letter of the marker's name decides which border it becomes.
      if (name[0] == 'L') b->borderLeft = &m.transform();
      if (name[0] == 'R') b->borderRight = &m.transform();
      if (name[0] == 'B') b->borderBottom = &m.transform();
      if (name[0] == 'T') b->borderTop = &m.transform();
    }
    GameObject* go = r.Instantiate("SceneryClouds");
    ASSERT_NE(go, nullptr);
    auto* weather = go->GetComponent<WeatherCloud>();
    ASSERT_NE(weather, nullptr);
    // Has to be set before the first frame runs, since the sky is filled within the two frames
    // that follow.
    weather->maxClouds = count;
    fresh.RunFrames(2);
    // This counts activations, the next line the clouds that can be found. The two agree only
    // while no cloud has left and been sent out again.
    EXPECT_EQ(weather->totalCloudsActivated, count);
    EXPECT_EQ(static_cast<int>(r.FindObjectsOfType<Cloud>().size()), count) << "shown clouds";
    for (Cloud* c : r.FindObjectsOfType<Cloud>()) {
      const Vector3 p = c->transform().position();
      // Spread over the level's width, inside the band below the top and above the bottom.
      EXPECT_GE(p.x, kLeft + weather->borderOffsetHorizontal - 1.0f);
      // The range is shifted to the right: it begins inside the left border and ends beyond the
      // right one. Only the left limit has a metre of slack, because clouds drift left and may
      // have moved since they were placed.
      EXPECT_LE(p.x, kRight + weather->borderOffsetHorizontal);
      EXPECT_GE(p.y, kBottom + weather->borderOffsetBottom);
      EXPECT_LE(p.y, kTop - weather->borderOffsetTop + weather->minDistanceY);
      EXPECT_FLOAT_EQ(p.z, weather->cloudZ);
      // Speeds are negative, meaning leftwards, so the slowest drift is the upper limit and the
      // fastest the lower one.
      EXPECT_LT(c->speed, -WeatherCloud::MIN_DRIFT + 1e-4f);
      EXPECT_GT(c->speed, -WeatherCloud::MAX_DRIFT - 1e-4f);
      EXPECT_EQ(c->transform().localScale(), c->maxScale)
          << "clouds of the first sky start full size";
      EXPECT_NE(c->GetComponentInChildren<platform::Renderer>(), nullptr) << "a cloud has a model";
    }
  }
}

// Follows a single cloud through a whole round. With maxClouds at 1 the sky has to reuse the same
// Cloud object, so the pointer taken at the start is still the one to look at when it returns.
TEST_F(SceneryWorld, ACloudDriftsOutShrinksAndComesBackFromTheRight) {
  Borders();
  auto* weather = Make<WeatherCloud>("SceneryClouds");
  ASSERT_NE(weather, nullptr);
  weather->maxClouds = 1;
  world_.RunFrames(1);
  ASSERT_EQ(weather->clouds.size(), 1u);
  Cloud* cloud = weather->clouds[0].get();
  ASSERT_NE(cloud, nullptr);
  // A cloud of the first sky is already full size, so it skips ScaleUp and only watches for the
  // line where it leaves.
  EXPECT_EQ(cloud->state, CloudState::CheckDeactivation);
  const float x0 = cloud->transform().position().x;
  world_.RunFrames(50);  // one second
  EXPECT_NEAR(cloud->transform().position().x, x0 + cloud->speed * 50 * kDt, 1e-3f);

  // Send it just past the line: it shrinks there, hides, and the sky sends it out again.
  cloud->transform().SetPosition({cloud->deactivateX + 0.01f, 5, weather->cloudZ});
  EXPECT_FLOAT_EQ(cloud->deactivateX, kLeft - weather->borderOffsetHorizontal);
  bool sawShrinking = false;
  // The first activation made the total 1, so 2 means the cloud has been sent out again. Shrinking
  // is over by then, so the condition notes it while polling.
  ASSERT_TRUE(world_.RunUntil(
      [&] {
        sawShrinking |= cloud->state == CloudState::ScaleDown;
        return weather->totalCloudsActivated == 2;
      },
      5.0f));
  EXPECT_TRUE(sawShrinking);
  world_.RunFrames(1);
  EXPECT_TRUE(cloud->gameObject().activeSelf());
  EXPECT_EQ(cloud->state, CloudState::ScaleUp) << "a returning cloud grows in";
  // The tolerance covers the little it has drifted since it was sent out.
  EXPECT_NEAR(cloud->transform().position().x, kRight + weather->borderOffsetHorizontal, 0.1f);
  EXPECT_LT(cloud->transform().localScale().x, cloud->maxScale.x);
  ASSERT_TRUE(world_.RunUntil([&] { return cloud->state == CloudState::CheckDeactivation; }, 2.0f));
  EXPECT_EQ(cloud->transform().localScale(), cloud->maxScale);
}

// Drives Step by hand, without running frames, so each result follows from the numbers given:
// speed -1, leaving line at x = -100, scale from 0.1 up to (0.5, 0.3, 0.4), and not starting full
// size.
TEST(SceneryCloud, GrowsAndShrinksPerAxisAtItsGrowSpeed) {
  GameWorld world(kDt);
  GameObject& go = world.runtime().CreateGameObject("Cloud");
  auto* c = go.AddComponent<Cloud>();
  c->Activate({0, 0, 0}, -1.0f, -100.0f, {0.1f, 0.1f, 0.1f}, {0.5f, 0.3f, 0.4f}, false);
  // One unit of scale per second: x goes from 0.1 to 0.35, while y would also reach 0.35 but is
  // held at its maximum of 0.3. The state stays ScaleUp because x and z are not done.
  c->Step(0.25f);
  EXPECT_EQ(c->state, CloudState::ScaleUp);
  EXPECT_NEAR(c->transform().localScale().x, 0.35f, 1e-5f);
  EXPECT_NEAR(c->transform().localScale().y, 0.3f, 1e-5f) << "an axis stops at its maximum";
  // Now x and z reach their maximum too, which ends the growing. The position checked below is
  // half a second at -1, so the cloud also drifts while it grows.
  c->Step(0.25f);
  EXPECT_EQ(c->state, CloudState::CheckDeactivation);
  EXPECT_FLOAT_EQ(c->transform().position().x, -0.5f);
  // Beyond the line it shrinks, and hides once every axis is at the minimum.
  c->transform().SetPosition({-101, 0, 0});
  c->Step(0.01f);
  EXPECT_EQ(c->state, CloudState::ScaleDown);
  // About 0.2 comes off each axis. y is down to its minimum of 0.1, but x is still near 0.3 and z
  // near 0.2, so the cloud must not hide yet.
  c->Step(0.2f);
  EXPECT_EQ(c->state, CloudState::ScaleDown);
  c->Step(0.3f);
  EXPECT_EQ(c->state, CloudState::Deactivated);
  EXPECT_FALSE(go.activeSelf());
}

// ---------------------------------------------------------------- aeroplane

TEST_F(SceneryWorld, TheAeroplaneCrossesOnceAndWaitsAgainOnlyOneAtATime) {
  Borders();
  auto* spawner = Make<PlaneSpawner>("SceneryAeroplane");
  ASSERT_NE(spawner, nullptr);
  Airplane* plane = spawner->airplane.get();
  ASSERT_NE(plane, nullptr);
  EXPECT_FALSE(plane->IsShown()) << "hidden until its time";
  EXPECT_GE(spawner->timeBeforeSpawn, PlaneSpawner::FIRST_WAIT_MIN);
  EXPECT_LE(spawner->timeBeforeSpawn, PlaneSpawner::FIRST_WAIT_MAX);

  // Holds a mark for the side, not a position: -1 for a start on the left, 1 for the right. Two
  // entries at the end mean both sides occurred within the six crossings.
  std::set<float> startXs;
  for (int crossing = 0; crossing < 6; ++crossing) {
    SCOPED_TRACE(crossing);
    // Cuts the long wait down to about three frames.
    spawner->timeBeforeSpawn = 0.05f;
    ASSERT_TRUE(world_.RunUntil([&] { return spawner->state == PlaneState::Fly; }, 1.0f));
    ASSERT_TRUE(plane->IsShown());
    const Vector3 p = plane->transform().position();
    const bool right = plane->speed > 0;
    startXs.insert(right ? -1.0f : 1.0f);
    // It starts 15 metres outside the border, at x = -35 or 75. The tolerance allows for flight
    // before the check: below 10 metres per second that is under 0.2 metres a frame.
    EXPECT_NEAR(p.x, right ? kLeft - 15 : kRight + 15, 0.5f);
    EXPECT_GE(p.y, spawner->transform().position().y);
    EXPECT_LE(p.y, spawner->transform().position().y + spawner->maxUpOffset);
    EXPECT_GE(std::abs(plane->speed), 5.0f);
    EXPECT_LT(std::abs(plane->speed), 10.0f);
    EXPECT_FLOAT_EQ(std::round(plane->speed), plane->speed) << "whole metres per second";
    EXPECT_FLOAT_EQ(plane->rotation.y, right ? 180.0f : 0.0f) << "it faces where it flies";
    // The next wait is already drawn when the plane sets off, not when it has left.
    EXPECT_GE(spawner->timeBeforeSpawn, PlaneSpawner::NEXT_WAIT_MIN);
    // Grows to its template size on the way.
    world_.RunFrames(30);
    EXPECT_FLOAT_EQ(plane->scale, plane->initialScale);
    // Its next wait is over at once, yet no second plane starts while this one is out.
    spawner->timeBeforeSpawn = 0.0f;
    // A crossing covers 80 metres of level plus 15 on each side. At the slowest speed of 5 metres
    // per second those 110 metres take 22 seconds, well within the limit. The search finds the
    // plane only while it is shown, so the expected count drops to 0 once it hides.
    ASSERT_TRUE(world_.RunUntil(
        [&] {
          EXPECT_EQ(rt().FindObjectsOfType<Airplane>().size(), plane->IsShown() ? 1u : 0u);
          return !plane->IsShown();
        },
        40.0f));
    EXPECT_EQ(spawner->state, PlaneState::Idle);
    const float x = plane->transform().position().x;
    EXPECT_TRUE(right ? x > kRight + 15 : x < kLeft - 15) << x;
  }
  EXPECT_EQ(startXs.size(), 2u) << "it comes from both sides";
}

// The wait is over from the first frame, so for these two seconds only the absent borders hold the
// plane back.
TEST_F(SceneryWorld, WithoutBordersTheSpawnerSendsNothing) {
  auto* spawner = Make<PlaneSpawner>("SceneryAeroplane");
  ASSERT_NE(spawner, nullptr);
  spawner->timeBeforeSpawn = 0.0f;
  world_.RunFrames(100);
  EXPECT_EQ(spawner->state, PlaneState::Idle);
  ASSERT_NE(spawner->airplane.get(), nullptr);
  EXPECT_FALSE(spawner->airplane->IsShown());
}

TEST_F(SceneryWorld, TheEngineIsLoudNearTheCameraAndSilentFarAway) {
  GameObject& cam = rt().CreateGameObject("Camera");
  cam.SetTag("MainCamera");
  // Distances are measured from here, so a plane at z = -10 + d is d metres away. The first case,
  // at the origin, is 10 metres off and still expects full volume.
  cam.transform().SetPosition({0, 0, -10});
  Borders();
  auto* spawner = Make<PlaneSpawner>("SceneryAeroplane");
  ASSERT_NE(spawner, nullptr);
  Airplane* plane = spawner->airplane.get();
  ASSERT_NE(plane, nullptr);
  platform::AudioSource* engine = plane->audioSource.get();
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(engine->clip, nullptr) << "the drone is made by the synthesiser";
  EXPECT_TRUE(engine->loop);
  EXPECT_GT(engine->clip->length(), 1.0);
  auto* fade = engine->GetComponent<GameEngineAudioSourceDistance>();
  ASSERT_NE(fade, nullptr);

  // Launched directly, past the spawner, so that the plane is shown and its volume is updated.
  plane->Spawn({0, 0, 0}, 7.0f);
  struct Case {
    Vector3 at;
    float volume;
  };
  const float full = fade->volume;
  // Halfway between the two distances the volume should be half, which pins the fade down as
  // linear. With distances of 20 and 60, for example, the middle is 40 and (60 - 40) / (60 - 20) =
  // 0.5.
  const float mid = 0.5f * (fade->minDistance + fade->maxDistance);
  for (const Case& c :
       {Case{{0, 0, 0}, full}, Case{{0, 0, -10 + fade->minDistance}, full},
        Case{{0, 0, -10 + mid}, 0.5f * full}, Case{{0, 0, -10 + fade->maxDistance + 1}, 0.0f}}) {
    SCOPED_TRACE(c.at.z);
    // Stopped so that it is still at the given place when the frame has run.
    plane->speed = 0;
    plane->transform().SetPosition(c.at);
    world_.RunFrames(1);
    EXPECT_NEAR(engine->volume, c.volume, 1e-3f);
  }
}

TEST_F(SceneryWorld, TheEngineDronesOnlyWithTheSoundSwitchedOn) {
  // The null backend needs no sound device, yet still lets a source report whether it is playing.
  ASSERT_TRUE(platform::StartAudio(rt(), platform::AudioBackendKind::Null));
  Borders();
  auto* spawner = Make<PlaneSpawner>("SceneryAeroplane");
  ASSERT_NE(spawner, nullptr);
  Airplane* plane = spawner->airplane.get();
  ASSERT_NE(plane, nullptr);
  platform::AudioSource* engine = plane->audioSource.get();
  ASSERT_NE(engine, nullptr);
  // The second true shows that the setting is looked up at each spawn and that the drone can start
  // again after a silent flight.
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    platform::Preferences::SetInt(StorageManager::keyAudio, on ? 1 : 0);
    plane->Spawn({0, 5, 30}, -6);
    world_.RunFrames(2);
    EXPECT_EQ(engine->isPlaying(), on);
    // Sent away: the drone stops with the aeroplane.
    plane->Despawn();
    // Despawn does not hide the plane on the spot, so the silence is checked only after it is
    // gone.
    ASSERT_TRUE(world_.RunUntil([&] { return !plane->IsShown(); }, 2.0f));
    EXPECT_FALSE(engine->isPlaying());
  }
}

// ---------------------------------------------------------------- meteors

TEST_F(SceneryWorld, AMeteorWaitsAtLeastItsRestThenLaunchesAtOddsOfOneIn350) {
  Borders();
  auto* sky = Make<WeatherSky>("SceneryMeteors");
  ASSERT_NE(sky, nullptr);
  // The sky puts its meteor to rest when it starts, so one frame has to pass before that is
  // checked.
  world_.RunFrames(1);
  Meteor* meteor = sky->meteor.get();
  ASSERT_NE(meteor, nullptr);
  EXPECT_FALSE(meteor->gameObject().activeSelf()) << "at rest when the sky starts";

  // Drive the sky's clock directly: many launches under one fixed seed.
  sky->random().Seed(2024);
  constexpr float dt = 0.02f;
  // Waits at these odds spread by about 350 frames, so the mean of 400 has a standard error of 350
  // / 20 = 17.5. The tolerance of 60 used below is more than three times that.
  constexpr int kLaunches = 400;
  double framesAfterRest = 0;
  for (int launch = 0; launch < kLaunches; ++launch) {
    int frames = 0;
    // The frame limit keeps the loop finite if no launch ever comes; the assertion after it then
    // fails.
    while (meteor->state == MeteorState::Idle && frames < 100000) {
      // Only the sky is stepped, not the world, so a launched meteor does not fall and Rest() can
      // make it ready for the next round.
      sky->Step(dt);
      ++frames;
    }
    ASSERT_EQ(meteor->state, MeteorState::Fall);
    const int restFrames = static_cast<int>(WeatherSky::IDLE_SECONDS / dt);
    ASSERT_GT(frames, restFrames) << "never before the rest is over";
    // Only frames beyond the rest count, since the odds apply from there on.
    framesAfterRest += frames - restFrames;
    EXPECT_FLOAT_EQ(sky->timeMeteorIdle, 0.0f);
    meteor->Rest();
  }
  // A 1-in-350 chance per frame waits 350 frames on average (standard error about 5 %).
  EXPECT_NEAR(framesAfterRest / kLaunches, 350.0, 60.0);

  // The same seed gives the same sky.
  auto firstLaunch = [&](uint32_t seed) {
    // The seed alone is not enough: the clock and the meteor's state must be reset as well, or
    // what the last run left behind would shift the frame count.
    sky->random().Seed(seed);
    sky->timeMeteorIdle = 0;
    meteor->Rest();
    int frames = 0;
    while (meteor->state == MeteorState::Idle) {
      sky->Step(dt);
      ++frames;
    }
    return std::pair{frames, meteor->transform().position().x};
  };
  EXPECT_EQ(firstLaunch(7), firstLaunch(7));
  EXPECT_NE(firstLaunch(7), firstLaunch(8));
}

TEST_F(SceneryWorld, AMeteorFallsSlantedWithItsTrailAndOnlyOneIsUnderWay) {
  Borders();
  auto* sky = Make<WeatherSky>("SceneryMeteors");
  ASSERT_NE(sky, nullptr);
  world_.RunFrames(1);
  Meteor* meteor = sky->meteor.get();
  ASSERT_NE(meteor, nullptr);
  platform::TrailRenderer* trail = meteor->trail.get();
  ASSERT_NE(trail, nullptr);
  for (int fall = 0; fall < 20; ++fall) {
    SCOPED_TRACE(fall);
    // Puts the clock far past the rest, leaving only the 1-in-350 chance. That takes 350 frames,
    // or 7 seconds, on average.
    sky->timeMeteorIdle = 1000.0f;
    ASSERT_TRUE(world_.RunUntil([&] { return meteor->state == MeteorState::Fall; }, 60.0f));
    const Vector3 p = meteor->transform().position();
    // The slack is one frame at the greatest sideways speed: 30 * 0.02 = 0.6 metres.
    EXPECT_GE(p.x, kLeft - sky->borderOffsetHorizontal - 30 * kDt);
    EXPECT_LE(p.x, kRight + sky->borderOffsetHorizontal + 30 * kDt);
    EXPECT_LE(p.y, kTop + sky->borderOffsetTop);
    EXPECT_FLOAT_EQ(p.z, sky->meteorZ);
    EXPECT_GE(meteor->speed.x, -30.0f);
    EXPECT_LE(meteor->speed.x, 30.0f);
    EXPECT_LE(meteor->speed.y, -50.0f);
    EXPECT_GE(meteor->speed.y, -110.0f);
    EXPECT_TRUE(trail->emitting);
    EXPECT_GE(trail->time, 0.3f);
    EXPECT_LE(trail->time, 0.5f);
    // The checks run inside the condition so that they hold throughout the fall, not only at its
    // end. The clock was set to 1000 above, so finding it at 0 also shows that the launch cleared
    // it.
    ASSERT_TRUE(world_.RunUntil(
        [&] {
          EXPECT_EQ(rt().FindObjectsOfType<Meteor>().size(),
                    meteor->state == MeteorState::Fall ? 1u : 0u);
          EXPECT_TRUE(meteor->state == MeteorState::Idle || sky->timeMeteorIdle == 0.0f)
              << "the sky waits while its meteor falls";
          return meteor->state == MeteorState::Idle;
        },
        5.0f));
    EXPECT_FALSE(meteor->gameObject().activeSelf());
    EXPECT_FALSE(trail->emitting);
  }
}

// ---------------------------------------------------------------- fish

TEST_F(SceneryWorld, AFishCirclesItsCentreNoseFirst) {
  GameObject* go = platform::Instantiate("SceneryFishModel");
  ASSERT_NE(go, nullptr);
  auto* fish = go->GetComponent<Fish>();
  ASSERT_NE(fish, nullptr);
  ASSERT_NE(fish->body.get(), nullptr);
  // The root stays at the centre of the circle, and it is the body that moves round it.
  go->transform().SetPosition({3, -1, 0});
  fish->radius = 0.8f;
  fish->speed = 40.0f;
  world_.RunFrames(1);
  const float start = fish->rotation;
  EXPECT_GE(start, 0.0f);
  EXPECT_LT(start, 360.0f);
  Vector3 last = fish->body->position();
  for (int i = 0; i < 50; ++i) {
    world_.RunFrames(1);
    const Vector3 p = fish->body->position();
    EXPECT_NEAR(Vector3::Distance(p, {3, -1, 0}), 0.8f, 1e-3f) << "on its circle";
    EXPECT_NEAR(p.y, -1.0f, 1e-4f) << "level in the water";
    const Vector3 moved = p - last;
    // The move is a chord of the circle and the heading a tangent. At 0.8 degrees a frame they
    // differ by less than a degree, while 0.95 would still accept about 18.
    EXPECT_GT(Vector3::Dot(moved.Normalized(), fish->body->forward()), 0.95f) << "nose first";
    last = p;
  }
  // The angle runs downwards and wraps at 0. From 20 to 340, for example, the difference is -320,
  // and adding 360 gives the 40 degrees that 50 frames at 0.8 make.
  float turned = start - fish->rotation;
  if (turned < 0) turned += 360.0f;
  EXPECT_NEAR(turned, 40.0f * 50 * kDt, 0.05f);
}

}  // namespace
}  // namespace kickabout::test
