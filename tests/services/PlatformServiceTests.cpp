// The platform services of this build: reachability from the network interfaces and the
// offline switch, and the inert services' answers.
#include <gtest/gtest.h>

#include <filesystem>

#include "NewsfeedTestSupport.h"
#include "config/ConfigTestSupport.h"
#include "framework/core/GameEngine.h"
#include "platform/net/WebImage.h"
#include "platform/sdk/NetworkReachability.h"
#include "services/platform/GameEngineFacebook.h"
#include "services/platform/GameEngineInternetReachability.h"
#include "services/platform/GameEnginePushNotification.h"
#include "services/platform/GameEngineSharing.h"

namespace kickabout::test {
namespace {

using platform::NetworkInterfaceState;
using platform::NetworkReachability;

TEST(ReachabilityTest, ConnectedNeedsAnInterfaceOtherThanLoopbackThatIsUpWithAnAddress) {
  // The family is 4 or 6 for an interface with an address of that kind and 0 for one without.
  // Link-local is false unless a row says otherwise.
  auto iface = [](bool up, bool running, bool loopback, int family, bool linkLocal = false) {
    return NetworkInterfaceState{"if", up, running, loopback, family, linkLocal};
  };
  struct Case {
    const char* what;
    std::vector<NetworkInterfaceState> interfaces;
    bool connected;
  };
  // One interface that meets all conditions is enough, as the loopback plus ethernet row shows.
  // The refused rows each leave only interfaces that fail at least one: loopback, link-local, not
  // up, not running or without an address.
  const Case cases[] = {
      {"nothing", {}, false},
      {"loopback only", {iface(true, true, true, 4), iface(true, true, true, 6)}, false},
      {"ethernet with IPv4", {iface(true, true, true, 4), iface(true, true, false, 4)}, true},
      {"ethernet with a global IPv6 address", {iface(true, true, false, 6)}, true},
      {"IPv6 link-local only", {iface(true, true, false, 6, true)}, false},
      {"cable out (not running)", {iface(true, false, false, 4)}, false},
      {"switched off", {iface(false, false, false, 4)}, false},
      {"up without an address", {iface(true, true, false, 0)}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(NetworkReachability::AnyConnected(c.interfaces), c.connected) << c.what;
}

TEST(ReachabilityTest, TheSystemListsItsLoopbackInterface) {
  const auto interfaces = NetworkReachability::Interfaces();
  // Loopback is the one interface the test can expect whatever network the machine has, so nothing
  // is asked about the others.
  const bool loopback = std::any_of(interfaces.begin(), interfaces.end(), [](const NetworkInterfaceState& s) {
    return s.loopback && s.up && s.family == 4;
  });
  EXPECT_TRUE(loopback) << "getifaddrs should list 127.0.0.1 on lo";
}

TEST(ReachabilityTest, TheServiceAnswersFromTheMachineAndTheOfflineSwitch) {
  const std::string dir = MakeConfigTestDir();
  {
    // The inner block ends the world, and the services with it, before the folder is deleted
    // below.
    ConfigWorld world(dir);
    world.StartServices("");
    GameEngineInternetReachability* reach = GameEngineInternetReachability::Instance();
    ASSERT_NE(reach, nullptr);
    // Compared with the system's own answer and not with true, so the test also passes on a
    // machine without a network.
    EXPECT_EQ(reach->IsReachable(), NetworkReachability::IsConnectedToNetwork());
    EXPECT_TRUE(reach->isInitialized);
    // From here the answer must be false even if the machine is connected: the switch overrides
    // the interfaces.
    platform::WebClient::Current()->SetOffline(true);
    EXPECT_FALSE(reach->IsReachable()) << "--offline makes the network unreachable";
  }
  std::filesystem::remove_all(dir);
}

TEST(PlatformServicesTest, InertServicesAnswerAtOnce) {
  const std::string dir = MakeConfigTestDir();
  {
    ConfigWorld world(dir);
    GameEngineBuildConfiguration config;
    config.IsPushNotificationSupported = true;
    // Set before the push service is used, since registering depends on what the build supports.
    GameEngine::SetBuildConfiguration(config);
    GameEngineFacebook* facebook = GameEngineFacebook::Instance();
    // Counts the callbacks. No frame runs before the check for 2, so both must be called before
    // their functions return; a callback that was dropped or put off would show up here.
    int calls = 0;
    facebook->RefreshFacebookAccessToken(true, [&](const std::string* token, bool valid, bool cancelled) {
      ++calls;
      EXPECT_EQ(token, nullptr);
      EXPECT_FALSE(valid || cancelled);
    });
    facebook->GetFriendsList([&](const std::vector<std::string>* friends) {
      ++calls;
      EXPECT_EQ(friends, nullptr);
    });
    EXPECT_EQ(calls, 2);

    GameEnginePushNotification* push = GameEnginePushNotification::Instance();
    EXPECT_FALSE(push->ArePushNotificationEnabled());
    push->RegisterPushNotifications();
    EXPECT_TRUE(push->pushNotificationsEnabled) << "push is supported by this build configuration";
    // Registering leaves a repeating or pending call behind, which would fetch the token; the
    // frames below give it time to run and the token must still be empty.
    EXPECT_TRUE(push->IsInvoking("UpdateDeviceToken"));
    for (int i = 0; i < 100; ++i) world.runtime().RunFrame();
    EXPECT_TRUE(push->token.empty()) << "no token ever arrives here";

    GameEngineSharing* sharing = GameEngineSharing::Instance();
    EXPECT_FALSE(sharing->IsSupported());
    // A small real PNG, decoded first, gives the share call a texture whose pixels are known.
    const std::string png = SolidPng(8, 4, 10, 200, 30);
    auto picture = platform::DecodeWebImage(png);
    ASSERT_NE(picture, nullptr);
    // Succeeds although IsSupported is false: the picture is still written to the cache folder,
    // and that file is all there is to check.
    ASSERT_TRUE(sharing->ShareTexture2D("subject", "text", picture));
    std::string written;
    ASSERT_TRUE(platform::ReadFile(dir + "/Cache/shareImage.png", written));
    auto back = platform::DecodeWebImage(written);
    ASSERT_NE(back, nullptr);
    // Pixels are compared and not file bytes, because two PNG files of the same picture may be
    // encoded differently.
    EXPECT_EQ(back->pixels(), picture->pixels());
    // Without a picture there is nothing to write, and the call has to say so by returning false.
    EXPECT_FALSE(sharing->ShareTexture2D("subject", "text", nullptr));
  }
  std::filesystem::remove_all(dir);
}

TEST(PlatformServicesTest, PushStaysOffWhenTheBuildDoesNotSupportIt) {
  const std::string dir = MakeConfigTestDir();
  {
    ConfigWorld world(dir);
    // The configuration is set through a static call, so the test states its own and does not rely
    // on what another test left. A default one does not support push.
    GameEngine::SetBuildConfiguration(GameEngineBuildConfiguration{});
    GameEnginePushNotification* push = GameEnginePushNotification::Instance();
    push->RegisterPushNotifications();
    EXPECT_FALSE(push->pushNotificationsEnabled);
    // Registering must not only leave the flag off but also schedule no token update.
    EXPECT_FALSE(push->IsInvoking("UpdateDeviceToken"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kickabout::test
