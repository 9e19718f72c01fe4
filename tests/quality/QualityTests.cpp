// The quality service through the real storage service and the real template: device-class
// defaults, the stored choice on the next start, changes that apply at once, and the removal
// components.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/FrameworkTestSupport.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/core/GameEngineDevice.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTypes.h"
#include "quality/GameEngineDestroy.h"
#include "quality/GameEngineDestroyComponentsOnQuality.h"
#include "quality/GameEngineDestroyObjectOnQuality.h"
#include "quality/GameEngineOnQuality.h"
#include "quality/GameEngineQuality.h"
#include "quality/RegisterQualityTypes.h"

namespace kickabout::test {
namespace {

using Q = GameEngineQuality;
using Level = Q::QualityLevel;
using Res = Q::QualityResolution;

// A run of the game's framework on one data folder; Restart() ends the run and starts the next
// on the same folder, as the next start of the game does.
class QualityRun : public ::testing::Test {
 protected:
  // Each test begins with a run on a fresh, empty folder. The quality service is not created here
  // but by the first Q::Instance() of the test, so a test can still set stored values or the
  // environment before that call.
  QualityRun() : dataDir_(MakeTempDataDir()) { Start(); }
  ~QualityRun() override {
    // The runtime goes first because its quit saves the store into dataDir_; removed earlier, the
    // folder would be written to again.
    runtime_.reset();
    // The environment belongs to the whole process, so a television test would otherwise turn the
    // tests after it into television runs.
    unsetenv("KICKABOUT_TV");
    // With an error code remove_all reports a failed delete instead of throwing, which a
    // destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  // Ends the current run, if there is one, and starts another on the same folder. Pointers and
  // references into the old run, the service and storage included, are dead afterwards and must be
  // fetched again.
  void Start(int width = 1920, int height = 1080) {
    // Assigning alone would build the new runtime while the old one still lives; the reset makes
    // the old run finish, with its save, before the new one opens the folder.
    runtime_.reset();
    runtime_ =
        std::make_unique<Runtime>(RuntimeOptions{.dataDir = dataDir_, .fixedFrameTime = 0.02f});
    // The types are registered again for each run and before a scene exists, because the tests
    // below name components by string, in scene content and in component lists.
    RegisterFrameworkTypes();
    RegisterQualityTypes();
    platform::RegisterRenderTypes();
    Screen::SetSize(width, height);
    runtime_->CreateEmptyScene("Test");
  }
  // Storage written at the end of a run, as pause and quit do.
  void SaveAndRestart(int width = 1920, int height = 1080) {
    // ASSERT macros return from the function they stand in, so a failed save leaves this helper
    // before Start() and the old run stays up.
    ASSERT_NE(GameEngineStorage::Instance(), nullptr);
    ASSERT_TRUE(GameEngineStorage::Instance()->SaveNow());
    Start(width, height);
  }
  // Kept across Start() calls, which is what lets a later run find the values an earlier one
  // stored.
  std::string dataDir_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(QualityRun, FirstStartTakesTheDeviceClassDefaultAndStoresIt) {
  struct Case {
    const char* what;
    bool tv;
    int width, height;
    Level level;
    Res resolution;
    Vector2 native;   // larger side first
    Vector2 applied;  // the render size of that resolution
  };
  // Desktop stands in for the phone: High, full resolution. Televisions drive big screens from
  // small chips: Medium at three quarters, never narrower than 640.
  const Case cases[] = {
      {"desktop 1920x1080", false, 1920, 1080, Level::High, Res::High, {1920, 1080}, {1920, 1080}},
      {"desktop portrait", false, 1080, 1920, Level::High, Res::High, {1920, 1080}, {1920, 1080}},
      {"television 1920x1080",
       true,
       1920,
       1080,
       Level::Medium,
       Res::Medium,
       {1920, 1080},
       {1440, 810}},
      {"television 1280x720", true, 1280, 720, Level::Medium, Res::Medium, {1280, 720}, {960, 540}},
      {"television 800x480: floor",
       true,
       800,
       480,
       Level::Medium,
       Res::Medium,
       {800, 480},
       {640, 384}},
  };
  // Each case is a first start of its own: environment first, then an emptied folder, then the
  // run, then the service. Without the emptying, the second case would find the choice stored by
  // the first and take no default.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tv) {
      setenv("KICKABOUT_TV", "1", 1);
    } else {
      unsetenv("KICKABOUT_TV");
    }
    runtime_.reset();  // its quit saves the store: end it before the folder is emptied
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    Start(c.width, c.height);
    // The capture has to be in place before Q::Instance(), since creating the service is what logs
    // the chosen default.
    LogCapture log;
    Q* q = Q::Instance();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetQualityLevel(), static_cast<int>(c.level));
    EXPECT_EQ(q->GetResolution(), c.resolution);
    // The screen size is sorted, not copied: the portrait case starts at 1080x1920 and still
    // expects 1920x1080.
    EXPECT_EQ(q->nativeResolution, c.native);
    q->ApplyResolution(q->GetResolution());
    // For the 800x480 television three quarters would be 600 wide, so the floor makes it 640 and
    // the height follows in proportion: 480 * 640 / 800 = 384.
    EXPECT_EQ(q->appliedResolution, c.applied);
    EXPECT_TRUE(log.Contains("GameEngineQuality: Default auto quality set to " +
                             std::to_string(static_cast<int>(c.level)) + ", resolution " +
                             std::to_string(static_cast<int>(c.resolution))));
    GameEngineStorage* storage = GameEngineStorage::Instance();
    ASSERT_NE(storage, nullptr);
    // The fallback -1 is no valid level, so a key that was never written cannot pass for a stored
    // one.
    EXPECT_EQ(storage->GetInt(Q::kKeyGraphicsQuality, -1), static_cast<int>(c.level));
    EXPECT_EQ(storage->GetInt(Q::kKeyGraphicsResolution, -1), static_cast<int>(c.resolution));
  }
}

// ResolutionFor is static and works on its arguments alone, so this test needs no running
// framework and uses no fixture.
TEST(QualityResolution, ScalesTheNativeSizeWithAFloorOf640) {
  struct Case {
    Vector2 native;
    Res resolution;
    Vector2 expected;
  };
  // Medium is three quarters and Low a half, with the height scaled along when the 640 floor takes
  // over: 1024x600 at Low would be 512 wide, so it becomes 640 by 600 * 640 / 1024 = 375.
  // Fractions are cut off, as 600x400 at Low gives 426.67 and expects 426. High returns the native
  // size even below the floor.
  const Case cases[] = {
      {{1920, 1080}, Res::High, {1920, 1080}}, {{1920, 1080}, Res::Medium, {1440, 810}},
      {{1920, 1080}, Res::Low, {960, 540}},    {{1280, 720}, Res::Low, {640, 360}},
      {{1280, 720}, Res::Medium, {960, 540}},  {{1024, 600}, Res::Low, {640, 375}},
      {{800, 480}, Res::Medium, {640, 384}},   {{600, 400}, Res::Low, {640, 426}},
      {{600, 400}, Res::High, {600, 400}},     {{2560, 1440}, Res::Low, {1280, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.native.x) + "x" + std::to_string(c.native.y) + " at " +
                 std::to_string(static_cast<int>(c.resolution)));
    EXPECT_EQ(Q::ResolutionFor(c.native, c.resolution), c.expected);
  }
}

TEST_F(QualityRun, TheStoredChoiceWinsOnTheNextStart) {
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->GetQualityLevel(), 2) << "desktop default";
  // All three choices differ from what either device class would pick by itself, or from the
  // full-performance mode, so a default cannot be mistaken for a stored value after the restart.
  q->SetQualityLevel(0);
  q->SetResolution(Res::Medium);
  q->SetPerformanceMode(Q::PerformanceMode::SaveBatteryMenuOnly);

  // The next start is a television: its default would be Medium/Medium, the stored choice wins.
  setenv("KICKABOUT_TV", "1", 1);
  SaveAndRestart();
  // Placed after the restart but before the service is created in the new run; the check at the
  // end for a missing message depends on this order.
  LogCapture log;
  // The earlier pointer belonged to the run that has ended.
  q = Q::Instance();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->GetQualityLevel(), 0);
  EXPECT_STREQ(q->GetQualityLevelName(), "Low");
  EXPECT_EQ(q->GetResolution(), Res::Medium);
  EXPECT_EQ(q->performanceMode, Q::PerformanceMode::SaveBatteryMenuOnly);
  // This is the line a television logs when nothing is stored, so its absence shows that no
  // default was taken.
  EXPECT_FALSE(log.Contains("GameEngineQuality: Default auto quality set to 1, resolution 1"));
}

TEST_F(QualityRun, PerformanceModeIsSavedAtOnce) {
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  q->SetPerformanceMode(Q::PerformanceMode::SaveBattery);
  // No SaveNow: the mode must already be on disk when the run ends without a save.
  Start();
  q = Q::Instance();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->performanceMode, Q::PerformanceMode::SaveBattery);
}

TEST_F(QualityRun, AStoredLevelWithoutAResolutionGetsOnlyTheResolutionDefault) {
  // The run has already started, but the device class still counts because the service is first
  // created further down.
  setenv("KICKABOUT_TV", "1", 1);
  GameEngineStorage* storage = GameEngineStorage::Instance();
  ASSERT_NE(storage, nullptr);
  // Only the level is stored, straight into the running store; the service reads it when
  // Q::Instance() creates it, so no restart is needed.
  storage->SetInt(Q::kKeyGraphicsQuality, 0, GameEngineStorage::SaveMode::None);
  LogCapture log;
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->GetQualityLevel(), 0) << "the stored level stays";
  EXPECT_EQ(q->GetResolution(), Res::Medium) << "the television's resolution default";
  // The message carries both values even when just one was defaulted: 0 is the stored level, 1 the
  // resolution filled in for the television.
  EXPECT_TRUE(log.Contains("GameEngineQuality: Default auto quality set to 0, resolution 1"));
}

TEST_F(QualityRun, StoredValuesOutsideTheirRanges) {
  GameEngineStorage* storage = GameEngineStorage::Instance();
  ASSERT_NE(storage, nullptr);
  // The three keys treat bad values differently. A level is kept raw and clamped on reading, so 7
  // reads as 2; an unknown resolution is replaced by High with a warning; an unknown performance
  // mode becomes FullPerformance.
  storage->SetInt(Q::kKeyGraphicsQuality, 7, GameEngineStorage::SaveMode::None);
  storage->SetInt(Q::kKeyGraphicsResolution, 9, GameEngineStorage::SaveMode::None);
  storage->SetInt(Q::kKeyPerformanceMode, -4, GameEngineStorage::SaveMode::None);
  LogCapture log;
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(static_cast<int>(q->GetQualityLevelEnum()), 7) << "kept as set";
  EXPECT_EQ(q->GetQualityLevel(), 2) << "getters clamp";
  EXPECT_STREQ(q->GetQualityLevelName(), "High");
  EXPECT_EQ(q->graphics(), kGraphicsQualityLevels[2]);
  EXPECT_EQ(q->GetResolution(), Res::High);
  EXPECT_EQ(q->performanceMode, Q::PerformanceMode::FullPerformance);
  EXPECT_TRUE(log.Contains("GameEngineQuality: stored GraphicsResolution 9 is unknown, using High",
                           LogLevel::Warning));
}

TEST_F(QualityRun, NextQualityLevelCycles) {
  struct Case {
    int from, to;
  };
  // The results match clamping into 0..2 first and then stepping round: 5 becomes 2 and wraps to
  // 0, while -1 and -9 become 0 and step to 1. Stepping without the clamp would take -1 to 0.
  const Case cases[] = {{0, 1}, {1, 2}, {2, 0}, {5, 0}, {-1, 1}, {-9, 1}};
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    q->SetQualityLevel(c.from);
    q->NextQualityLevel();
    EXPECT_EQ(static_cast<int>(q->GetQualityLevelEnum()), c.to);
    // The new level is in the store as soon as the call returns, so the stored value and the
    // service agree after each step.
    EXPECT_EQ(GameEngineStorage::Instance()->GetInt(Q::kKeyGraphicsQuality, -1), c.to);
  }
}

TEST_F(QualityRun, AChangeAppliesAtOnce) {
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  int changed = 0;
  // OnQualityChanged is static and the lambda refers to a local of this test, so the token is kept
  // in order to remove the listener before the local goes away.
  const EventToken token = Q::OnQualityChanged.Add([&] { ++changed; });

  // Scenery detail that only High keeps, hidden rather than destroyed so it can come back.
  GameObject& detail = runtime_->CreateGameObject("Detail");
  auto* range = detail.AddComponent<GameEngineDestroyObjectOnQuality>();
  // Without this the object would be destroyed at the first level outside its range, and detail
  // and range would dangle for the rest of the test.
  range->justDisable = true;
  range->minimumQualityLevel = Level::High;
  range->Awake();  // evaluated again with the range set (AddComponent woke it with the defaults)
  ASSERT_TRUE(detail.activeSelf());

  q->SetQualityLevel(0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(q->graphics().antiAliasing, 0);
  EXPECT_EQ(q->graphics().shadows, GraphicsQualitySettings::Shadows::Off);
  EXPECT_FALSE(detail.activeSelf()) << "hidden in the same call";

  // Medium is still below the minimum of High: the graphics settings change but the object stays
  // hidden.
  q->SetQualityLevel(1);
  EXPECT_EQ(q->graphics().antiAliasing, 2);
  EXPECT_FALSE(detail.activeSelf());

  q->NextQualityLevel();
  EXPECT_EQ(q->graphics().antiAliasing, 4);
  EXPECT_EQ(q->graphics().shadows, GraphicsQualitySettings::Shadows::Soft);
  EXPECT_TRUE(detail.activeSelf()) << "back inside its range";

  q->SetResolution(Res::Low);
  // One call for each change: three for the level, including the one made through
  // NextQualityLevel, and one for the resolution.
  EXPECT_EQ(changed, 4);
  Q::OnQualityChanged.Remove(token);
}

TEST_F(QualityRun, PerformanceModeSetsTheFrameRate) {
  struct Case {
    Q::PerformanceMode mode;
    bool inGame;
    int fps;
  };
  // The inGame flag matters only for SaveBatteryMenuOnly, which runs at 60 in a match and drops to
  // 30 in the menus; the other two modes give the same rate in both places.
  const Case cases[] = {
      {Q::PerformanceMode::FullPerformance, true, 60},
      {Q::PerformanceMode::FullPerformance, false, 60},
      {Q::PerformanceMode::SaveBattery, true, 30},
      {Q::PerformanceMode::SaveBattery, false, 30},
      {Q::PerformanceMode::SaveBatteryMenuOnly, true, 60},
      {Q::PerformanceMode::SaveBatteryMenuOnly, false, 30},
  };
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  for (const Case& c : cases) {
    // The field is set directly, so the rate checked below comes from the ApplyPerformanceMode
    // call with this case's inGame flag.
    q->performanceMode = c.mode;
    q->ApplyPerformanceMode(c.inGame);
    EXPECT_EQ(Time::targetFrameRate(), c.fps)
        << static_cast<int>(c.mode) << " in game " << c.inGame;
  }
}

TEST_F(QualityRun, ShaderLODFollowsTheLevel) {
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  q->SetQualityLevel(1);
  // The arguments are the limits for levels 0, 1 and 2 in that order, so level 1 picks 200.
  q->ApplyShaderLOD(100, 200, 300);
  EXPECT_EQ(q->graphics().maximumShaderLOD, 200);
  q->ApplyShaderLOD(100, 0, 300);
  EXPECT_EQ(q->graphics().maximumShaderLOD, 200) << "0 leaves it";
  // The raw level decides, not the clamped one: clamped, 4 would count as High and pick 300.
  // Instead none is picked and the 0 from the fresh settings remains.
  q->SetQualityLevel(4);
  q->ApplyShaderLOD(100, 200, 300);
  EXPECT_EQ(q->graphics().maximumShaderLOD, 0)
      << "a level outside 0..2 leaves it (SetQualityLevel reset it)";
}

// The removal components as scenes carry them, loaded from content at each level.
TEST_F(QualityRun, RemovalComponentsKeepOnlyWhatTheLevelAllows) {
  struct Case {
    int level;
    const char* min;
    const char* max;
    bool justDisable;
    bool exists, active;
  };
  // Both ends of the range belong to it, as High..High at level 2 keeps the object. Outside the
  // range justDisable decides between an object that exists but is inactive and one that is gone.
  const Case cases[] = {
      {0, "Low", "High", false, true, true},     {0, "Medium", "High", false, false, false},
      {0, "Medium", "High", true, true, false},  {1, "Medium", "High", false, true, true},
      {2, "Low", "Medium", false, false, false}, {2, "Low", "Medium", true, true, false},
      {1, "Low", "Low", true, true, false},      {2, "High", "High", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " in " + c.min + ".." + c.max +
                 (c.justDisable ? " disable" : ""));
    // The level is set before the scene loads because the component judges it when it wakes.
    Q::Instance()->SetQualityLevel(c.level);
    const Json scene = {{"name", "Scenery"},
                        {"objects",
                         {{{"name", "Prop"},
                           {"components",
                            {{{"type", "GameEngineDestroyObjectOnQuality"},
                              {"minimumQualityLevel", c.min},
                              {"maximumQualityLevel", c.max},
                              {"justDisable", c.justDisable}}}}}}}};
    // A new scene for each case, so that a Prop kept by the previous case is not found in place of
    // this one.
    runtime_->CreateEmptyScene("Scenery");
    EXPECT_TRUE(runtime_->LoadSceneDocument(scene, "Scenery.json").empty()) << "scene loads";
    // Destruction takes effect during a frame, so the lookup has to wait for one.
    runtime_->RunFrame();
    // The second argument includes inactive objects; without it a disabled Prop would look the
    // same as a destroyed one.
    GameObject* prop = runtime_->Find("Prop", true);
    EXPECT_EQ(prop != nullptr, c.exists);
    if (prop) {
      EXPECT_EQ(prop->activeSelf(), c.active);
    }
  }
}

TEST_F(QualityRun, ComponentRemovalDisablesLightsAndDestroysOthers) {
  Q* q = Q::Instance();
  ASSERT_NE(q, nullptr);
  q->SetQualityLevel(0);
  GameObject& sun = runtime_->CreateGameObject("Sun");
  auto* light = sun.AddComponent<Light>();
  GameObject& prop = runtime_->CreateGameObject("Prop");
  prop.AddComponent<GameEngineOnQuality>();  // any component other than a light

  {
    LogCapture log;
    GameObject& holder = runtime_->CreateGameObject("Holder");
    // While the holder is inactive the added component does not wake, so its range and list can be
    // filled in first. SetActive(true) then wakes it once with the final values.
    holder.SetActive(false);
    auto* range = holder.AddComponent<GameEngineDestroyComponentsOnQuality>();
    range->minimumQualityLevel = Level::Medium;
    range->justDisable = true;
    // Each entry names an object and the type name of the component on it, so one holder can
    // govern components on other objects.
    range->components = {{&sun, "Light"}, {&prop, "GameEngineOnQuality"}};
    holder.SetActive(true);
    EXPECT_FALSE(light->enabled());
    // Only the light can be switched off here; the other component is left in place and an error
    // is logged instead.
    EXPECT_NE(prop.GetComponent<GameEngineOnQuality>(), nullptr);
    EXPECT_TRUE(log.Contains("Cannot disable component Prop", LogLevel::Error));
    q->SetQualityLevel(2);
    EXPECT_TRUE(light->enabled()) << "a disabled light follows the level back";
  }
  {
    // The level goes back below Medium so that the second holder wakes outside its range. It
    // leaves justDisable off, so this time both components are destroyed, whatever their type.
    q->SetQualityLevel(0);
    GameObject& holder = runtime_->CreateGameObject("Holder2");
    holder.SetActive(false);
    auto* range = holder.AddComponent<GameEngineDestroyComponentsOnQuality>();
    range->minimumQualityLevel = Level::Medium;
    range->components = {{&sun, "Light"}, {&prop, "GameEngineOnQuality"}};
    holder.SetActive(true);
    // The destroyed components are gone after this frame, and light must not be used from here on.
    runtime_->RunFrame();
    EXPECT_EQ(sun.GetComponent<Light>(), nullptr);
    EXPECT_EQ(prop.GetComponent<GameEngineOnQuality>(), nullptr);
  }
}

// Keeps the last level it was told. The optional separates never having been called from having
// heard level 0.
struct RecordingOnQuality : GameEngineOnQuality {
  KB_COMPONENT(RecordingOnQuality, GameEngineOnQuality)
 public:
  std::optional<int> seen;
  void OnQuality(GameEngineQuality::QualityLevel level) override { seen = static_cast<int>(level); }
};

TEST_F(QualityRun, OnQualityHearsTheLevelWhenCreated) {
  // Stored before the service exists. The desktop default is 2, so hearing 1 shows that the level
  // came from the store.
  GameEngineStorage::Instance()->SetInt(Q::kKeyGraphicsQuality, 1,
                                        GameEngineStorage::SaveMode::None);
  GameObject& go = runtime_->CreateGameObject("Adapter");
  auto* c = go.AddComponent<RecordingOnQuality>();
  ASSERT_TRUE(c->seen.has_value()) << "the service was created on the way";
  EXPECT_EQ(*c->seen, 1);
}

TEST_F(QualityRun, DebugOnlyObjectsLeaveReleaseRuns) {
  struct Case {
    const char* env;
    bool ifNonDebug;
    bool kept;
  };
  // Only "1" and "true" count as a debug run here; unset and "0" both remove the object. With
  // ifNonDebug off the object stays even though no debug variable is set.
  const Case cases[] = {{nullptr, true, false},
                        {"1", true, true},
                        {"true", true, true},
                        {"0", true, false},
                        {nullptr, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.env ? c.env : "(unset)") + (c.ifNonDebug ? " ifNonDebug" : ""));
    if (c.env) {
      setenv("KICKABOUT_DEBUG", c.env, 1);
    } else {
      unsetenv("KICKABOUT_DEBUG");
    }
    GameObject& go = runtime_->CreateGameObject("Overlay");
    // Inactive until ifNonDebug is set, because the component decides when it wakes and by then
    // needs both the flag and the environment.
    go.SetActive(false);
    go.AddComponent<GameEngineDestroy>()->ifNonDebug = c.ifNonDebug;
    go.SetActive(true);
    runtime_->RunFrame();
    GameObject* found = runtime_->Find("Overlay", true);
    EXPECT_EQ(found != nullptr, c.kept);
    // A kept overlay has to go, with a frame to carry it out, or the next case's Find would return
    // it and the "0" case would fail.
    if (found) Destroy(found);
    runtime_->RunFrame();
  }
  // The fixture clears only the television variable, so this one is cleared by the test itself.
  unsetenv("KICKABOUT_DEBUG");
}

TEST_F(QualityRun, TimedRemovalHidesOrDestroysAfterItsTime) {
  GameObject& hide = runtime_->CreateGameObject("Hide");
  // The timer starts when the object wakes, so both objects stay inactive until their times and
  // flags are set.
  hide.SetActive(false);
  auto* h = hide.AddComponent<GameEngineDestroyTimed>();
  h->timeOut = 0.1f;
  h->deactivateOnly = true;
  hide.SetActive(true);

  GameObject& gone = runtime_->CreateGameObject("Gone");
  gone.SetActive(false);
  GameObject& child = runtime_->CreateGameObject("Child", &gone.transform());
  auto* g = gone.AddComponent<GameEngineDestroyTimed>();
  g->timeOut = 0.2f;
  // Without this the child would be destroyed along with its parent, and the child reference read
  // at the end would dangle.
  g->detachChildren = true;
  gone.SetActive(true);

  // Frames are 0.02 s long. Hide, with 0.1 s, is still there after 3 frames (0.06 s) and hidden
  // after 7 (0.14 s). Gone is reset at 0.06 s, so it is due at 0.26 s and has left by frame 15
  // (0.3 s).
  for (int i = 0; i < 3; ++i) runtime_->RunFrame();  // 0.06 s
  EXPECT_TRUE(hide.activeSelf());
  g->Reset();                                        // 0.2 s from now
  for (int i = 0; i < 4; ++i) runtime_->RunFrame();  // 0.14 s
  EXPECT_FALSE(hide.activeSelf());
  EXPECT_NE(runtime_->Find("Gone", true), nullptr) << "Reset pushed it back";
  for (int i = 0; i < 8; ++i) runtime_->RunFrame();  // 0.3 s
  EXPECT_EQ(runtime_->Find("Gone", true), nullptr);
  EXPECT_EQ(child.transform().parent(), nullptr) << "the child was set free first";
}

}  // namespace
}  // namespace kickabout::test
