/*
 * Checks how a build configuration is chosen by name, loaded from content, and combined with
 * television detection into the switches the game sees. Some tests read the shipped settings,
 * others fill in a configuration by hand and install it with GameEngine::SetBuildConfiguration.
 * The installed configuration and the KICKABOUT_TV variable are shared by the whole process, so
 * the base fixture resets the first and this fixture the second. A device keeps its first
 * television answer, so the target and the variable must be in place before it is asked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "FrameworkTestSupport.h"
#include "framework/core/GameEngineBuildSettings.h"
#include "framework/core/GameEngineDevice.h"

namespace kickabout::test {
namespace {

class BuildConfigurationTest : public RuntimeTest {
 protected:
  // Environment variables belong to the process, not the runtime, so a value left set here would
  // reach the tests that run later. Removing a variable that was never set does no harm.
  ~BuildConfigurationTest() override { unsetenv("KICKABOUT_TV"); }
};

TEST_F(BuildConfigurationTest, ActiveConfigurationComesFromContent) {
  const GameEngineBuildConfiguration* config = GameEngine::buildConfiguration();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->configurationName, "Android");
  EXPECT_EQ(config->buildTarget, QuillmarshBuildTarget::Android);
  EXPECT_EQ(config->gameVersion, "0.1.0");
  EXPECT_TRUE(config->appConfigFile.empty()) << "the shipped build asks no server";
  // Compares addresses, not contents: a second lookup that built an equal configuration would
  // fail.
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
  // The first element spells out std::pair because the list's type is deduced from it; the bare
  // braces after it have no type of their own and convert to that pair.
  for (auto [name, version] : {std::pair{"Android", "1"}, {"Android", "2"}, {"Amazon", "3"}}) {
    GameEngineBuildConfiguration c;
    c.configurationName = name;
    c.gameVersion = version;
    settings.configurations.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    // The same settings object is asked again under each name, so GetActiveConfiguration must look
    // at the current name on every call and may not keep an earlier result.
    settings.activeConfigurationName = c.active;
    const GameEngineBuildConfiguration* found = settings.GetActiveConfiguration();
    if (!c.expectedVersion) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      // The version is what tells the two Android entries apart: "1" means the earlier one was
      // found, "2" would mean the later.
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
    // Each pass ends by leaving KICKABOUT_TV set, so the unset case has to remove it explicitly
    // rather than rely on its absence.
    if (c.tvEnv)
      setenv("KICKABOUT_TV", c.tvEnv, 1);
    else
      unsetenv("KICKABOUT_TV");

    // The cached answer lives in the device, so each case needs a new one; a device from an
    // earlier case would repeat its old answer.
    auto* device = runtime_.CreateGameObject("Device").AddComponent<GameEngineDevice>();
    EXPECT_EQ(device->IsAndroidTV(), c.tv);
    EXPECT_EQ(device->platformName, c.tv ? "androidtv" : "android");
    EXPECT_EQ(device->platform, GameEngineDevice::Platform::Android);
    EXPECT_EQ(device->nativeResolution, Vector2(1280, 720));

    // Sets the variable against the expected answer. After the Android television case it becomes
    // "0", and a device that read it again would now say false.
    setenv("KICKABOUT_TV", c.tv ? "0" : "1", 1);
    EXPECT_EQ(device->IsAndroidTV(), c.tv) << "the first answer is kept";
  }
}

TEST_F(BuildConfigurationTest, EveryTargetHasItsOwnFileWithTheStoragePassword) {
  std::optional<GameEngineBuildSettings> settings = GameEngineBuildSettings::Load();
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->configurations.size(), settings->configurationFiles.size());
  // Listed in the order of the configurations in content and read with the same index. A
  // configuration added there needs its target added here, or the loop runs past the end of this
  // array.
  const QuillmarshBuildTarget targets[] = {QuillmarshBuildTarget::Android,
                                           QuillmarshBuildTarget::Amazon};
  for (size_t i = 0; i < settings->configurations.size(); ++i) {
    const GameEngineBuildConfiguration& c = settings->configurations[i];
    EXPECT_EQ(settings->configurationFiles[i], c.configurationName + ".json");
    EXPECT_EQ(c.buildTarget, targets[i]);
    EXPECT_EQ(c.gameVersion, settings->configurations[0].gameVersion)
        << "one version for every store";
  }
  // 32 characters of 8 bits make the 256 bits of the key, so the length may not change.
  EXPECT_EQ(settings->storagePassword.size(), 32u)
      << "an AES-256 key: existing settings files depend on it";
}

TEST_F(BuildConfigurationTest, EffectiveSwitchesFollowTheTelevision) {
  GameEngineBuildConfiguration stored;
  // All the general switches are stored as on, so one that reads as off can only have been turned
  // off by the television.
  stored.IsTouchSupported = stored.IsMoreGamesSupported = stored.IsMouseSupported = true;
  stored.IsKeyboardSupported = stored.IsVideoSupported = stored.IsRatingSupported = true;
  stored.IsLeaderboardSupported = stored.IsShareSupported = stored.IsWebBrowserSupported = true;
  stored.IsAchievementSupported = stored.IsPatchDownloadSupported = stored.IsAudioSettingSupported =
      true;
  stored.IsFacebookSDKSupported = true;
  // Differs from the phone's switch on purpose: were both true, the test could not tell which of
  // the two was consulted.
  stored.IsFacebookSDK_TVSupported = false;
  stored.gameVersion = "2.3.4";
  for (bool tv : {false, true}) {
    SCOPED_TRACE(tv ? "television" : "phone");
    GameEngine::SetBuildConfiguration(stored);
    GameEngineDevice* device = GameEngineDevice::Instance();
    ASSERT_NE(device, nullptr);
    // Writing the cached fields directly skips detection, so neither the build target nor
    // KICKABOUT_TV plays a part here.
    device->didCheckAndroidTV = true;  // the answer of the television check, as cached
    device->isAndroidTV = tv;
    const bool touchLike[] = {stored.touchSupported(),        stored.moreGamesSupported(),
                              stored.mouseSupported(),        stored.keyboardSupported(),
                              stored.videosSupported(),       stored.ratingSupported(),
                              stored.leaderboardsSupported(), stored.isShareSupported(),
                              stored.isWebBrowserSupported()};
    for (bool on : touchLike) EXPECT_EQ(on, !tv);
    EXPECT_EQ(stored.isFacebookSDKSupported(), !tv) << "the television has its own switch";
    // These three do not depend on the television and stay on in both passes.
    EXPECT_TRUE(stored.achievementsSupported());
    EXPECT_TRUE(stored.supportsPatchDownload());
    EXPECT_TRUE(stored.audioSettingSupported());

    GameEngineBuildConfiguration copy;
    // Copy does not carry every field over unchanged: on a television the stored IsTouchSupported
    // is true, yet the copy holds false.
    copy.Copy(stored);
    EXPECT_EQ(copy.gameVersion, "2.3.4");
    EXPECT_EQ(copy.IsTouchSupported, !tv) << "copies take the effective value";
    EXPECT_TRUE(copy.IsAchievementSupported) << "and these as stored";
    EXPECT_TRUE(copy.IsPatchDownloadSupported);
  }
}

TEST_F(BuildConfigurationTest, PlatformValuesAndScreenHelpers) {
  PlatformSpecificString s;
  s.fallback = "default";
  s.iOS = "ios only";
  EXPECT_EQ(s.Get(), "default") << "an empty android slot gives the fallback";
  // Set writes the android slot, as the integer variant below shows, and a filled slot wins over
  // the fallback. The iOS value is not used at any point.
  s.Set("android");
  EXPECT_EQ(s.Get(), "android");
  PlatformSpecificInt i;
  i.Set(7);
  EXPECT_EQ(i.android, 7);

  // At 160 dots per inch this screen measures 2272 / 160 = 14.2 by 1280 / 160 = 8 inches, the two
  // sides of the diagonal expected below.
  Screen::SetSize(2272, 1280);
  Screen::SetDpi(160);
  EXPECT_FLOAT_EQ(GameEngineDevice::screenScaleFactor(), 0.5f);
  EXPECT_NEAR(GameEngineDevice::GetDiagonalSizeInInches(), std::sqrt(14.2f * 14.2f + 8.0f * 8.0f),
              1e-4);
  Vector2 p(1136, 320);
  // Changes the point in place, scaling each axis on its own: 1136 of 2272 is a half and gives 960
  // of 1920, 320 of 1280 is a quarter and gives 270 of 1080.
  GameEngineDevice::ScreenToReference(p);
  EXPECT_EQ(p, Vector2(960, 270));
}

}  // namespace
}  // namespace kickabout::test
