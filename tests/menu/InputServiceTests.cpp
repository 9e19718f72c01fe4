// The input service over the shipped input map: actions by name and by id, for player 0, for
// any player and for a player that does not exist, axes, controllers, and the mapping switched
// off by the template flag.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuWorld.h"
#include "platform/input/InputSystem.h"
#include "ui/input/GameEngineInput.h"

namespace kickabout::test {
namespace {

using platform::Key;

// Each test builds its own MenuWorld over a temporary folder and asks the service through `input`.
// Input goes in at the platform level through world->input(), and the answers are read back from
// the service after frames have run. WithKeyDown ties the two together: it presses a key, runs one
// frame, calls the assertions while the key is held, then releases it. Checks on the moment of a
// press therefore belong inside its callback, and checks on the released state after it.
class InputService : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<MenuWorld>(dir.path());
    input = GameEngineInput::Instance();
    ASSERT_TRUE(input);
    world->RunFrames(1);
  }
  // Runs `check` in the frame the key went down, then releases it.
  void WithKeyDown(Key key, const std::function<void()>& check) {
    world->input().InjectKeyDown(key);
    // Just one frame, because GetButtonDown asks about the press itself and not about a key that
    // is still held.
    world->RunFrames(1);
    check();
    world->input().InjectKeyUp(key);
    // Lets the release reach the service, so that a check after this call, or a second
    // WithKeyDown, starts from a key that is up.
    world->RunFrames(2);
  }
  // Declared before the world so that it is destroyed after it: members go in reverse order, and
  // the world works in this folder.
  TempFolder dir;
  std::unique_ptr<MenuWorld> world;
  GameEngineInput* input = nullptr;
};

TEST_F(InputService, ButtonsByNameAndIdForEachPlayer) {
  ASSERT_TRUE(input->IsReady());
  EXPECT_EQ(input->PlayersCount(), 1);
  WithKeyDown(Key::Return, [&] {
    EXPECT_TRUE(input->GetButtonDown("UISubmit", -1));
    EXPECT_TRUE(input->GetButtonDown("UISubmit", 0));
    // PlayersCount() is 1, so 0 is the one valid player id; an id beyond it answers false even
    // while the key is down.
    EXPECT_FALSE(input->GetButtonDown("UISubmit", 3)) << "no such player";
    EXPECT_TRUE(input->GetButtonDown(GameEngineInputActionID::UISubmit));
    EXPECT_TRUE(input->GetButtonDown(9998, 0));
    EXPECT_FALSE(input->GetButtonDown(GameEngineInputActionID::UICancel));
    EXPECT_TRUE(input->GetButton("UISubmit"));
    EXPECT_TRUE(input->IsAnyButtonDown(-1));
  });
  EXPECT_FALSE(input->GetButton("UISubmit"));
  WithKeyDown(Key::Escape,
              [&] { EXPECT_TRUE(input->GetButtonDown(GameEngineInputActionID::UICancel, 0)); });
}

TEST_F(InputService, AxesAndNegativeSides) {
  WithKeyDown(Key::LeftArrow, [&] {
    EXPECT_FLOAT_EQ(input->GetAxis("UIHorizontal", -1), -1.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("UIHorizontal", 0), -1.0f);
    EXPECT_FLOAT_EQ(input->GetAxis(0, 0), -1.0f);  // UIHorizontal by id
    EXPECT_FLOAT_EQ(input->GetAxis("UIHorizontal", 1), 0.0f) << "no such player";
    // The left arrow drives the axis to -1, so the press counts for the negative button and not
    // for the positive one.
    EXPECT_TRUE(input->GetNegativeButtonDown("UIHorizontal"));
    EXPECT_FALSE(input->GetButtonDown("UIHorizontal"));
  });
  EXPECT_FLOAT_EQ(input->GetAxis("UIHorizontal"), 0.0f);
}

TEST_F(InputService, ControllersAreCountedAndNamed) {
  EXPECT_FALSE(input->IsControllerConnected());
  EXPECT_EQ(input->GetControllerName(), "");
  world->input().InjectControllerConnected(0, "Test Pad");
  world->RunFrames(2);
  EXPECT_TRUE(input->IsControllerConnected());
  EXPECT_EQ(input->ConnectedControllersCount(), 1);
  EXPECT_EQ(input->GetControllerName(), "Test Pad");
  EXPECT_TRUE(input->PlayerHasControllerAssigned(0));
  EXPECT_FALSE(input->PlayerHasControllerAssigned(1));
  world->input().InjectControllerDisconnected(0);
  world->RunFrames(2);
  EXPECT_FALSE(input->IsControllerConnected());
}

TEST_F(InputService, SwitchedOffMappingAnswersNothing) {
  // Set after SetUp has run a frame, so the flag has to act on a service that is already working.
  // PlayersCount() drops from 1 to 0.
  input->forceDisabledInputMapping = true;
  WithKeyDown(Key::Return, [&] {
    EXPECT_FALSE(input->IsReady());
    EXPECT_FALSE(input->GetButtonDown("UISubmit"));
    EXPECT_FLOAT_EQ(input->GetAxis("UIVertical"), 0.0f);
    EXPECT_EQ(input->PlayersCount(), 0);
  });
}

TEST_F(InputService, CategoriesSwitchTheirMaps) {
  input->SetCategoryActive("UI", false);
  WithKeyDown(Key::Return, [&] { EXPECT_FALSE(input->GetButtonDown("UISubmit")); });
  // Switched off without naming a player but back on for player 0, which is enough for the query
  // without a player to answer again.
  input->SetCategoryActive("UI", true, 0);
  WithKeyDown(Key::Return, [&] { EXPECT_TRUE(input->GetButtonDown("UISubmit")); });
}

}  // namespace
}  // namespace kickabout::test
