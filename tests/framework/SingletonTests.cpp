/*
 * Pins down how a singleton service finds or makes its one instance. Instance() is the entry point
 * throughout: it adopts a component already in the scene, else uses an object with the type's
 * name, else builds one from a template or from nothing. The instance then moves to the persistent
 * scene unless its type is bound to the scene. Per-type statics remember the instance, a failed
 * request and quitting, so tests that reuse a type within one run must clear them or destroy the
 * instance.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FrameworkTestSupport.h"
#include "TestServices.h"
#include "framework/core/GameEngineSingletonBase.h"
#include "services/platform/GameEngineRecord.h"

namespace kickabout::test {
namespace {

class SingletonTest : public RuntimeTest {};

TEST_F(SingletonTest, AdoptsAnInstancePlacedInTheSceneAndKeepsItAcrossScenes) {
  GameObject& holder = runtime_.CreateGameObject("Holder");
  auto* placed = holder.AddComponent<PlainService>();
  // Adding the component does not make it the known instance. The first Instance() call finds it
  // and wakes it, exactly once, as awakeCount shows.
  EXPECT_FALSE(PlainService::IsAwake());
  EXPECT_FALSE(PlainService::Instantiated());

  EXPECT_EQ(PlainService::Instance(), placed);
  EXPECT_FALSE(PlainService::lastRequestFailed());
  EXPECT_TRUE(PlainService::IsAwake());
  EXPECT_EQ(placed->awakeCount, 1);
  EXPECT_EQ(runtime_.Find("PlainService"), nullptr) << "adopted, not duplicated";
  ASSERT_NE(holder.scene(), nullptr);
  EXPECT_TRUE(holder.scene()->isPersistent());

  ASSERT_TRUE(runtime_.LoadScene("Menu"));
  EXPECT_EQ(PlainService::Instance(), placed);
  // The holder moved to the persistent scene, so loading Menu neither removed it nor led to a
  // second service.
  EXPECT_EQ(runtime_.FindObjectsOfType<PlainService>().size(), 1u);
}

TEST_F(SingletonTest, TwoCopiesFailTheFirstRequestThenTheFirstCopyIsReturned) {
  auto* first = runtime_.CreateGameObject("A").AddComponent<PlainService>();
  runtime_.CreateGameObject("B").AddComponent<PlainService>();
  LogCapture log;

  // The duplicate check reports the problem by returning null once, so callers must be ready for
  // null even when a service exists. From the next request on, the copy created first is used.
  EXPECT_EQ(PlainService::Instance(), nullptr);
  EXPECT_TRUE(PlainService::lastRequestFailed());
  EXPECT_EQ(log.Count("Singleton: there are 2 of PlainService", LogLevel::Error), 1);

  EXPECT_EQ(PlainService::Instance(), first);
  EXPECT_FALSE(PlainService::lastRequestFailed());
  EXPECT_EQ(PlainService::Instance(), first);
  EXPECT_EQ(log.Count("Singleton: there are"), 1) << "the check runs on the failing request only";
}

TEST_F(SingletonTest, UsesAnObjectNamedAfterTheTypeAddingTheComponent) {
  struct Case {
    std::vector<std::string> objects;
    std::string used;
  };
  const Case cases[] = {
      {{"PlainService"}, "PlainService"},
      {{"PlainService(Clone)"}, "PlainService(Clone)"},
      {{"PlainService(Clone)", "PlainService"}, "PlainService"},  // the exact name first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    // Clears away the plain objects left by the previous case, such as the unused
    // "PlainService(Clone)" of the last one.
    runtime_.CreateEmptyScene("Case");
    // The statics do not go with the scene, so they are reset to make the next request search
    // afresh.
    PlainService::ResetForTests();
    // These objects carry only a name. Instance() has to add the component to one of them, which
    // is why a single service exists afterwards.
    for (const auto& name : c.objects) runtime_.CreateGameObject(name);

    PlainService* service = PlainService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject().name(), c.used);
    EXPECT_EQ(service->awakeCount, 1);
    EXPECT_EQ(runtime_.FindObjectsOfType<PlainService>().size(), 1u);
    // The service's object has become persistent and would survive the next CreateEmptyScene,
    // where the following case would find it in place of its own objects.
    runtime_.DestroyImmediate(&service->gameObject());
  }
}

TEST_F(SingletonTest, ServiceWithTemplateIsInstantiatedFromIt) {
  LogCapture log;
  GameEngineRecord* record = GameEngineRecord::Instance();
  ASSERT_NE(record, nullptr);
  // The suffix comes from instantiating the template; a bare object would carry the type name
  // alone.
  EXPECT_EQ(record->gameObject().name(), "GameEngineRecord(Clone)");
  EXPECT_EQ(record->transform().position(), Vector3::zero());
  EXPECT_TRUE(record->gameObject().scene()->isPersistent());
  EXPECT_EQ(log.Count("GameEngineRecord: started"), 1);
  EXPECT_EQ(GameEngineRecord::Instance(), record);
  EXPECT_EQ(log.Count("GameEngineRecord: started"), 1);
}

TEST_F(SingletonTest, MissingTemplateOrNoTemplateGivesABareObject) {
  LogCapture log;
  // A template that cannot be found is not fatal: the request logs a warning with the template's
  // name and falls back to a bare object, so the name has no "(Clone)".
  MissingTemplateService* missing = MissingTemplateService::Instance();
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->gameObject().name(), "MissingTemplateService");
  EXPECT_TRUE(log.Contains("NoSuchTemplateForTests", LogLevel::Warning));

  PlainService* plain = PlainService::Instance();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->gameObject().name(), "PlainService");
  EXPECT_EQ(plain->gameObject().components().size(), 2u) << "Transform and the service only";
  EXPECT_TRUE(plain->gameObject().scene()->isPersistent());
}

TEST_F(SingletonTest, SceneBoundServiceIsNotKeptAndIsMadeAgain) {
  EXPECT_TRUE(SceneBoundService::ShouldDestroyOnSceneLoad());
  EXPECT_FALSE(PlainService::ShouldDestroyOnSceneLoad());

  SceneBoundService* first = SceneBoundService::Instance();
  ASSERT_NE(first, nullptr);
  // The id is copied now because the pointer must not be used once the scene is gone. Ids are also
  // the reliable comparison, since a new object may be given the address of the old one.
  const int64_t firstId = first->instanceId();
  EXPECT_FALSE(first->gameObject().scene()->isPersistent());

  ASSERT_TRUE(runtime_.LoadScene("Menu"));
  // The scene took the service with it, and the static reference must be cleared too, or the next
  // Instance() would return a destroyed object.
  EXPECT_FALSE(SceneBoundService::IsAwake());
  SceneBoundService* second = SceneBoundService::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->instanceId(), firstId);
}

TEST_F(SingletonTest, DestroyedInstanceIsForgotten) {
  PlainService* first = PlainService::Instance();
  ASSERT_NE(first, nullptr);
  const int64_t firstId = first->instanceId();
  // Destroys at once, without waiting for a frame, so the very next line can already expect the
  // instance to be forgotten.
  runtime_.DestroyImmediate(&first->gameObject());
  EXPECT_FALSE(PlainService::IsAwake());
  PlainService* second = PlainService::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->instanceId(), firstId);
}

TEST_F(SingletonTest, NothingIsCreatedOrReturnedAfterQuit) {
  ASSERT_NE(PlainService::Instance(), nullptr);
  runtime_.Shutdown();
  EXPECT_TRUE(PlainService::quitting());

  // Starts after the shutdown, so the warnings found below stem from the requests made while
  // quitting.
  LogCapture log;
  EXPECT_EQ(PlainService::Instance(), nullptr);
  EXPECT_TRUE(PlainService::lastRequestFailed());
  EXPECT_TRUE(log.Contains("GameEngineSingleton: requested Instance while terminating PlainService", LogLevel::Warning));
  // A service first requested while quitting is not created either.
  EXPECT_EQ(MissingTemplateService::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("GameEngineSingleton: requested Instance while terminating MissingTemplateService"));

  // A later runtime of the same process starts clean.
  Runtime next(RuntimeOptions{.dataDir = dataDir_, .fixedFrameTime = 0.02f});
  next.CreateEmptyScene("Next");
  // The same type was refused a moment ago, so the new runtime must have cleared its quitting
  // flag. An awakeCount of 1 shows a newly made service, not the old one woken again.
  PlainService* fresh = PlainService::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(PlainService::quitting());
  EXPECT_EQ(fresh->awakeCount, 1);
}

TEST_F(SingletonTest, DerivedTypesAreRecordedAndLoadFromContent) {
  // Called for its side effect: asking for the type records it, so that the lookup by name on the
  // next line can find it.
  TypeOf<TestProfile>();
  const TypeInfo* profile = TypeRegistry::Global().Find("TestProfile");
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(profile->base(), nullptr);
  // The base is a template instantiated with the derived type, so every service has a base of its
  // own. That base is abstract and cannot be created from content, while TestProfile can.
  EXPECT_EQ(profile->base()->name(), "GameEngineGameProfile<TestProfile>");
  EXPECT_TRUE(profile->IsA(TypeOf<GameEngineSingletonBase>()));
  EXPECT_FALSE(profile->isAbstract());
  EXPECT_TRUE(profile->base()->isAbstract());
  // The three possibilities: a template named differently from its type, one named the same, and
  // none at all, which is a null pointer and not an empty string.
  EXPECT_STREQ(TestProfile::TemplateName(), "GameProfile");
  EXPECT_STREQ(GameEngineRecord::TemplateName(), "GameEngineRecord");
  EXPECT_EQ(PlainService::TemplateName(), nullptr);

  const TypeInfo* audio = TypeRegistry::Global().Find("GameEngineAudio");
  ASSERT_NE(audio, nullptr) << "recorded by RegisterFrameworkTypes";
  EXPECT_EQ(audio->base()->name(), "GameEngineSingleton<GameEngineAudio>");

  // The braces decide the JSON shape: a list made up of string-keyed pairs becomes an object, and
  // the extra pair of braces around it keeps "objects" and "components" arrays, here with one
  // component per object.
  const nlohmann::json scene = {
      {"name", "Loaded"},
      {"objects",
       {{{"name", "Profile"},
         {"components", {{{"type", "TestProfile"}, {"isDebugBuild", true}, {"limitFPSInEditor", 30}}}}},
        {{"name", "Recorder"}, {"components", {{{"type", "GameEngineRecord"}, {"simulateEditor", true}}}}}}}};
  EXPECT_TRUE(runtime_.LoadSceneDocument(scene, "Loaded.json").empty());

  // The service comes from the loaded scene, as its object name "Profile" shows, and keeps the
  // values from the document. Fields the document leaves out, such as debugAds, stay at their
  // defaults.
  TestProfile* loaded = TestProfile::Instance();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->gameObject().name(), "Profile");
  EXPECT_TRUE(loaded->isDebugBuild);
  EXPECT_EQ(loaded->limitFPSInEditor, 30);
  EXPECT_FALSE(loaded->debugAds);
  // The switches can be reached without knowing the concrete profile type; Active() has to give
  // the very instance that was loaded.
  EXPECT_EQ(GameEngineGameProfileSwitches::Active(), loaded);

  GameEngineRecord* record = GameEngineRecord::Instance();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->gameObject().name(), "Recorder");
  EXPECT_TRUE(record->simulateEditor);
}

}  // namespace
}  // namespace kickabout::test
