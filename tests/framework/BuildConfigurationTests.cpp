#include <gtest/gtest.h>

#include <cstdlib>

#include "FrameworkTestSupport.h"
#include "framework/core/GameEngineBuildSettings.h"
#include "framework/core/GameEngineDevice.h"

namespace kickabout::test {
namespace {

class BuildConfigurationTest : public RuntimeTest {
 protected:
  ~BuildConfigurationTest() override { unsetenv("KICKABOUT_TV"); }
};

TEST_F(BuildConfigurationTest, ActiveConfigurationComesFromContent) {
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->configurationName, "Android");
  EXPECT_EQ(config->buildTarget, QuillmarshBuildTarget::Android);
  EXPECT_EQ(config->gameVersion, "0.1.0");
  EXPECT_FALSE(config->appConfigFile.empty());
  EXPECT_EQ(GameEngine::buildConfiguration(), config) << "found once, then cached";
}

TEST_F(BuildConfigurationTest, ActiveConfigurationIsTheFirstExactNameMatch) {
  struct Case {
    const char* active;
    const char* expectedVersion;  // nullptr: no configuration
  };
  const Case cases[] = {
      {"Android", "1"},  // two share the name: the first in list order
      {"Amazon", "3"},
      {"android", nullptr},  // names match exactly
      {"", nullptr},
  };
  GameEngineBuildSettings settings;
  for (auto [name, version] : {std::pair{"Android", "1"}, {"Android", "2"}, {"Amazon", "3"}}) {
    GameEngineBuildConfiguration c;
    c.configurationName = name;
    c.gameVersion = version;
    settings.configurations.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    settings.activeConfigurationName = c.active;
    const GameEngineBuildConfiguration* found = settings.GetActiveConfiguration();
    if (!c.expectedVersion) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->gameVersion, c.expectedVersion);
    }
  }
}

TEST_F(BuildConfigurationTest, TelevisionDetectionIsCachedAndNeverOnAmazon) {
  struct Case {
    QuillmarshBuildTarget target;
    const char* tvEnv;  // nullptr: unset
    bool tv;
  };
  const Case cases[] = {
      {QuillmarshBuildTarget::Android, nullptr, false},
      {QuillmarshBuildTarget::Android, "1", true},
      {QuillmarshBuildTarget::Amazon, "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tvEnv ? c.tvEnv : "unset");
    GameEngineBuildConfiguration config;
    config.buildTarget = c.target;
    GameEngine::SetBuildConfiguration(config);
    if (c.tvEnv)
      setenv("KICKABOUT_TV", c.tvEnv, 1);
    else
      unsetenv("KICKABOUT_TV");

    auto* device = runtime_.CreateGameObject("Device").AddComponent<GameEngineDevice>();
    EXPECT_EQ(device->IsAndroidTV(), c.tv);
    EXPECT_EQ(device->platformName, c.tv ? "androidtv" : "android");
    EXPECT_EQ(device->platform, GameEngineDevice::Platform::Android);
    EXPECT_EQ(device->nativeResolution, Vector2(1280, 720));

    setenv("KICKABOUT_TV", c.tv ? "0" : "1", 1);
    EXPECT_EQ(device->IsAndroidTV(), c.tv) << "the first answer is kept";
  }
}

}  // namespace
}  // namespace kickabout::test
