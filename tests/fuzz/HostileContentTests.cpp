// Hostile documents on the real game: the first level with one bad object added (or its text
// broken) loads through the real content path with every game type. Each refusal is logged with
// the file and the JSON path, and the level still plays: its controller reaches the first aim
// and the ball stays a finite body inside the world.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzWorld.h"
#include "game/flow/GameManagement.h"
#include "platform/core/ContentLimits.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

using Json = nlohmann::json;
using kickabout::fuzz::FuzzWorld;
using platform::LogCapture;
using platform::LogLevel;
using platform::Runtime;

namespace {

Json Level() {
  std::ifstream in(std::string(KICKABOUT_SOURCE_CONTENT_DIR) + "/scenes/meadow_1.json");
  return Json::parse(in);
}

// The level with `extra` appended to its objects; its path in messages is /objects/<n>.
std::string LevelWith(const Json& extra, std::string* path = nullptr) {
  Json doc = Level();
  if (path) *path = "/objects/" + std::to_string(doc["objects"].size());
  doc["objects"].push_back(extra);
  return doc.dump();
}

struct Outcome {
  bool loaded = false;
  bool playable =
      false;  // the controller waits for the first aim, every body is finite and in the world
};

Outcome PlayLevel(const std::string& text) {
  Outcome o;
  o.loaded = FuzzWorld::Get().Play(text, 200, false, [&](Runtime& rt) {
    auto* gm = rt.FindObjectOfType<kickabout::GameManagement>();
    bool sound = gm && gm->gameState == kickabout::GameState::WaitForAdjust;
    for (auto* body : rt.FindObjectsOfType<platform::Rigidbody>()) {
      const auto p = body->transform().position();
      for (float c : {p.x, p.y, p.z})
        sound = sound && std::isfinite(c) && std::fabs(c) <= platform::limits::kWorldExtent;
    }
    o.playable = sound;
  });
  return o;
}

// One component list, spelled out: nested braces alone can read as an object.
Json Components(std::initializer_list<Json> list) {
  Json out = Json::array();
  for (const Json& c : list) out.push_back(c);
  return out;
}

Json Body(const Json& collider, const Json& objectFields = Json::object()) {
  Json o = {{"name", "Hostile"},
            {"position", {2, 3, 0}},
            {"components", Components({Json{{"type", "Rigidbody"}}, collider})}};
  for (auto it = objectFields.begin(); it != objectFields.end(); ++it) o[it.key()] = it.value();
  return o;
}

TEST(HostileContent, BadNumbersAreRefusedWithFileAndPathAndTheLevelPlays) {
  struct Case {
    const char* what;
    Json object;
    std::string logged;  // after "scenes/Fuzz.json: <path of the object>"
  };
  const Case cases[] = {
      {"radius beyond float", Body({{"type", "SphereCollider"}, {"radius", 1e300}}),
       "/components/1/radius: number 1e+300 is outside -100000..100000"},
      {"radius beyond the world", Body({{"type", "SphereCollider"}, {"radius", 1e15}}),
       "/components/1/radius: number 1e+15 is outside"},
      {"scale beyond its limit", Body({{"type", "SphereCollider"}}, {{"scale", {1e15, 1, 1}}}),
       "/scale/0: number 1e+15 is outside -10000..10000"},
      {"position beyond the world",
       Body({{"type", "SphereCollider"}}, {{"position", {0, -1e15, 0}}}),
       "/position/1: number -1e+15 is outside"},
      {"mass beyond a body",
       Body({{"type", "SphereCollider"}},
            Json::parse(R"({"components": [{"type": "Rigidbody", "mass": 1e30}]})")),
       "/components/0/mass: number 1e+30 is outside 0..1e+09"},
      {"layer beyond int", Body({{"type", "SphereCollider"}}, {{"layer", 4294967299LL}}),
       "/layer: expected a layer number 0..31"},
      {"int field beyond int",
       Body({{"type", "CapsuleCollider"}, {"direction", 9223372036854775807LL}}),
       "/components/1/direction: integer 9223372036854775807 is outside"},
      {"enum number that is no value",
       Body({{"type", "SphereCollider"}},
            Json::parse(R"({"components": [{"type": "Rigidbody", "constraints": 1}]})")),
       "/components/0/constraints: enum value 1 is not one of its values"},
      {"wrong type", Body({{"type", "SphereCollider"}, {"radius", "big"}}),
       "/components/1/radius: expected float, got string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    const std::string text = LevelWith(c.object, &path);
    LogCapture log;
    const Outcome o = PlayLevel(text);
    EXPECT_TRUE(o.loaded);
    EXPECT_TRUE(o.playable);
    EXPECT_TRUE(log.Contains("scenes/Fuzz.json: " + path + c.logged, LogLevel::Error));
  }
}

// Sizes inside their own limits can still multiply beyond the world: the physics refuses those.
TEST(HostileContent, ABodyScaledBeyondTheWorldStaysOutOfThePhysics) {
  const Json big = {
      {"name", "Big"},
      {"scale", {10000, 10000, 10000}},
      {"children",
       {Body({{"type", "SphereCollider"}, {"radius", 50000}}, {{"position", {9, 0, 0}}})}}};
  LogCapture log;
  const Outcome o = PlayLevel(LevelWith(big));
  EXPECT_TRUE(o.loaded);
  EXPECT_TRUE(o.playable);
  EXPECT_TRUE(log.Contains("beyond the world limit", LogLevel::Error));
}

TEST(HostileContent, DocumentsTooDeepTooWideOrUnparseableAreRefused) {
  const std::string level = Level().dump();
  std::string chain = "{\"name\":\"Chain\"}";
  for (int i = 0; i < 10000; ++i) chain = "{\"children\":[" + chain + "]}";
  // The input is also the template "Fuzz": an object that places it six times over, or that
  // places it at the end of a chain of 30, would build millions of objects or nest for ever.
  Json fan = Level();
  fan["children"] = Json::array();
  for (int i = 0; i < 6; ++i) fan["children"].push_back({{"template", "Fuzz"}});
  fan["objects"].push_back({{"template", "Fuzz"}});
  Json deep = Level();
  Json tail = {{"template", "Fuzz"}};
  for (int i = 0; i < 30; ++i) tail = {{"name", "link"}, {"children", {tail}}};
  deep["children"] = {tail};
  deep["objects"].push_back({{"template", "Fuzz"}});
  struct Case {
    const char* what;
    std::string text;
    bool loads;
    std::string logged;
  };
  const Case cases[] = {
      {"literal beyond double",
       std::string(level).replace(level.find("\"position\":[") + 12, 1, "1e999,"), false,
       "number overflow"},
      {"children chain 10000 deep", LevelWith(Json::parse(chain)), false,
       "nested deeper than the limit of 128 levels"},
      {"cut short", level.substr(0, level.size() / 2), false, "not valid JSON"},
      {"template placing itself six times", fan.dump(), true,
       "more than " + std::to_string(platform::limits::kMaxObjectsPerLoad) +
           " objects in one load"},
      {"template at the end of its own chain", deep.dump(), true,
       "objects nested deeper than " + std::to_string(platform::limits::kMaxObjectDepth) +
           " levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    const Outcome o = PlayLevel(c.text);
    EXPECT_EQ(o.loaded, c.loads);
    // A refused file leaves the empty scene the runtime started with; an accepted one plays.
    if (c.loads) {
      EXPECT_TRUE(o.playable);
    }
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
  }
}

}  // namespace
