// The action map: actions from content, edges per frame, map categories, joysticks assigned to
// players, and the custom controller's numbered buttons.
#include <nlohmann/json.hpp>

#include "InputTestFixture.h"
#include "platform/core/Log.h"
#include "platform/input/InputMapping.h"

namespace platform::testing {
namespace {

// Gives the mapping tests short access to player 0 and custom controller 0. Both lookups are
// dereferenced at once, so the loaded map has to define the two objects before a test uses them.
class InputMappingTest : public InputTest {
 protected:
  InputPlayer& player() { return *input->mapping().GetPlayer(0); }
  CustomController& custom() { return *input->mapping().GetCustomController(0); }
};

// Looks at the map that is in place after SetUp, without loading one. The other tests here press
// keys and expect these actions to answer, so a change to the content that breaks a name shows up
// here first.
TEST_F(InputMappingTest, ContentMapHasTheActionsTheFrameworkNames) {
  InputMapping* map = InputMapping::Current();
  // Compares addresses: Current has to hand out the input system's own mapping and not a copy.
  ASSERT_EQ(map, &input->mapping());
  ASSERT_NE(map->FindAction("UISubmit"), nullptr);
  ASSERT_NE(map->FindAction("UICancel"), nullptr);
  EXPECT_EQ(map->FindAction("UICancel")->id, 9999);
  EXPECT_EQ(map->FindAction("UIHorizontal")->type, InputActionType::Axis);
  EXPECT_EQ(map->FindAction("UIVertical")->type, InputActionType::Axis);
  EXPECT_GE(map->playerCount(), 1);
  EXPECT_NE(map->GetCustomController(0), nullptr);
}

// Return is bound to UISubmit in the content map. The same key is followed through press, hold,
// release and rest, with one frame for each.
TEST_F(InputMappingTest, KeyBoundToActionGivesDownHeldUpEdges) {
  input->InjectKeyDown(Key::Return);
  Frames(1);
  EXPECT_TRUE(player().GetButtonDown("UISubmit"));
  EXPECT_TRUE(player().GetButton("UISubmit"));
  Frames(1);
  EXPECT_FALSE(player().GetButtonDown("UISubmit"));
  EXPECT_TRUE(player().GetButton("UISubmit"));
  input->InjectKeyUp(Key::Return);
  Frames(1);
  EXPECT_TRUE(player().GetButtonUp("UISubmit"));
  EXPECT_FALSE(player().GetButton("UISubmit"));
  Frames(1);
  EXPECT_FALSE(player().GetButtonUp("UISubmit"));

  input->InjectKeyDown(Key::Escape);  // by id, as key handlers ask
  Frames(1);
  EXPECT_TRUE(player().GetButtonDown(9999));
  EXPECT_TRUE(player().GetAnyButtonDown());
}

// An axis action also answers as two buttons, one per direction. Left alone gives -1 and presses
// the negative button, while the plain button stays up.
TEST_F(InputMappingTest, OppositeKeysMakeAnAxisAndItsNegativeButton) {
  input->InjectKeyDown(Key::LeftArrow);
  Frames(1);
  EXPECT_FLOAT_EQ(player().GetAxis("UIHorizontal"), -1.0f);
  EXPECT_TRUE(player().GetNegativeButtonDown("UIHorizontal"));
  EXPECT_FALSE(player().GetButton("UIHorizontal"));
  input->InjectKeyDown(Key::RightArrow);  // both held: they cancel out
  // Left is still held, but -1 + 1 = 0, so the negative button reports a release although no key
  // went up. The buttons of an axis follow its value and not the single keys.
  Frames(1);
  EXPECT_FLOAT_EQ(player().GetAxis("UIHorizontal"), 0.0f);
  EXPECT_TRUE(player().GetNegativeButtonUp("UIHorizontal"));
}

// Runs three ways of switching off the keyboard binding through the same cycle: off, press, no
// action, on again, and then a fresh down edge from the key that was held all along.
TEST_F(InputMappingTest, DisablingACategoryStopsItsActions) {
  struct Case {
    const char* what;
    // Called with false and later with true, so each case undoes its change through the same
    // overload that made it.
    std::function<void(InputPlayer&, bool)> set;
  };
  // The last case picks the maps by number, with 1 for the UI category and 0 for the layout, where
  // the second case uses the category's name.
  const Case cases[] = {
      {"keyboard maps",
       [](InputPlayer& p, bool on) { p.SetMapsEnabled(on, ControllerType::Keyboard); }},
      {"category UI",
       [](InputPlayer& p, bool on) { EXPECT_TRUE(p.SetMapsEnabled(on, std::string_view("UI"))); }},
      {"keyboard, UI, layout 0",
       [](InputPlayer& p, bool on) { p.SetMapsEnabled(on, ControllerType::Keyboard, 1, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(player(), false);
    input->InjectKeyDown(Key::Return);
    Frames(1);
    EXPECT_FALSE(player().GetButtonDown("UISubmit"));
    EXPECT_FALSE(player().GetButton("UISubmit"));
    c.set(player(), true);
    Frames(1);
    EXPECT_TRUE(player().GetButtonDown("UISubmit")) << "the held key counts again once enabled";
    input->InjectKeyUp(Key::Return);
    // One frame carries the up edge and the next is idle, so the following case starts with the
    // key released and the action at rest.
    Frames(2);
  }
  // Joystick maps stay on while the keyboard is off.
  player().SetMapsEnabled(false, ControllerType::Keyboard);
  // No connect event came first for controller 1, yet its button has to reach player 0.
  input->InjectControllerButton(1, GamepadButton::A, true);
  Frames(1);
  EXPECT_TRUE(player().GetButtonDown("UISubmit"));
}

TEST_F(InputMappingTest, ControllersAreAssignedAndAnnounced) {
  std::vector<int> connected, disconnected;
  Subscription a(input->mapping().controllerConnected, [&](int id) { connected.push_back(id); });
  Subscription b(input->mapping().controllerDisconnected,
                 [&](int id) { disconnected.push_back(id); });
  EXPECT_FALSE(player().hasJoystick());
  input->InjectControllerConnected(2, "Pad");
  Frames(1);
  EXPECT_EQ(connected, std::vector<int>{2});
  EXPECT_TRUE(player().hasJoystick());
  EXPECT_EQ(input->mapping().joystickCount(), 1);

  // A deflection of 0.1 has to read as exactly 0, so a stick that rests slightly off centre does
  // not steer the UI.
  input->InjectControllerAxis(2, GamepadAxis::LeftX, 0.1f);  // inside the dead zone
  Frames(1);
  EXPECT_FLOAT_EQ(player().GetAxis("UIHorizontal"), 0.0f);
  input->InjectControllerAxis(2, GamepadAxis::LeftX, -1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(player().GetAxis("UIHorizontal"), -1.0f);
  EXPECT_TRUE(player().GetNegativeButtonDown("UIHorizontal"));

  // The stick was still at -1 when the controller left. Its last value must not stay behind, so
  // the axis is expected back at 0 once the disconnect is processed.
  input->InjectControllerDisconnected(2);
  Frames(1);
  EXPECT_EQ(disconnected, std::vector<int>{2});
  EXPECT_FALSE(player().hasJoystick());
  EXPECT_FLOAT_EQ(player().GetAxis("UIHorizontal"), 0.0f);
}

// Frame 0 shows the press and frame 1 the release, because a release in the same frame as its
// press is put off by one.
TEST_F(InputMappingTest, CustomButtonPressAndReleaseGiveOneDownAndOneUpEdge) {
  // Both sent before the frame, as a quick tap on an on-screen button does.
  ASSERT_TRUE(input->mapping().SetCustomButton(3, true));
  ASSERT_TRUE(input->mapping().SetCustomButton(3, false));
  // GetButtonDown and GetButtonUp add 0 or 1 per frame. Frames 2 and 3 run with no new input, so
  // an edge that repeated would raise a count above 1.
  int downs = 0, ups = 0;
  for (int f = 0; f < 4; ++f) {
    Frames(1);
    downs += custom().GetButtonDown(3);
    ups += custom().GetButtonUp(3);
    if (f == 0) {
      EXPECT_TRUE(custom().GetButtonDown(3) && custom().GetButton(3));
    }
    if (f == 1) {
      EXPECT_TRUE(custom().GetButtonUp(3) && !custom().GetButton(3));
    }
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  // Held across frames: one down edge, then held without edges, then one up edge.
  input->InjectCustomButton(0, true);
  Frames(1);
  EXPECT_TRUE(custom().GetButtonDown(0));
  Frames(2);
  EXPECT_TRUE(custom().GetButton(0));
  EXPECT_FALSE(custom().GetButtonDown(0));
  input->InjectCustomButton(0, true);  // pressing again while held changes nothing
  Frames(1);
  EXPECT_FALSE(custom().GetButtonDown(0));
  input->InjectCustomButton(0, false);
  Frames(1);
  EXPECT_TRUE(custom().GetButtonUp(0));
  EXPECT_FALSE(custom().GetButton(5));
  // A negative number is no button and has to read as not pressed.
  EXPECT_FALSE(custom().GetButtonDown(-1));
}

// The content map binds Space to custom button 3, so a key can stand in for an on-screen button.
// That path goes through the player's keyboard maps and ends when they are off.
TEST_F(InputMappingTest, KeyBoundToCustomButtonPressesItUnlessItsMapIsOff) {
  input->InjectKeyDown(Key::Space);
  Frames(1);
  EXPECT_TRUE(custom().GetButtonDown(3));
  input->InjectKeyUp(Key::Space);
  Frames(1);
  EXPECT_TRUE(custom().GetButtonUp(3));

  player().SetMapsEnabled(false, ControllerType::Keyboard);
  input->InjectKeyDown(Key::Space);
  Frames(1);
  EXPECT_FALSE(custom().GetButton(3));
  // On-screen presses do not depend on maps.
  custom().SetButton(3, true);
  Frames(1);
  EXPECT_TRUE(custom().GetButtonDown(3));
}

// Replaces the content map with a small one, then drives UICancel first from custom button 2 and
// then from mouse button 1, and the Zoom axis from the wheel.
TEST_F(InputMappingTest, MouseAndCustomMapsDriveActions) {
  nlohmann::json doc = nlohmann::json::parse(R"({
    "customControllers": [{"id": 0, "buttons": 4}],
    "actions": [{"id": 9999, "name": "UICancel"}, {"id": 5, "name": "Zoom", "type": "Axis"}],
    "maps": [{"controller": "Custom", "bindings": [{"action": 9999, "button": 2}]},
             {"controller": "Mouse", "bindings": [{"action": 9999, "button": 1},
                                                  {"action": "Zoom", "axis": "WheelY", "invert": true}]}]
  })");
  // Game code can hold on to the player and the controller, so a reload has to refill these
  // objects in place. The addresses are taken before Load for the comparison.
  CustomController* before = &custom();
  InputPlayer* playerBefore = &player();
  ASSERT_TRUE(input->mapping().Load(doc, "test.json"));
  EXPECT_EQ(&custom(), before) << "objects survive a reload";
  EXPECT_EQ(&player(), playerBefore);
  custom().SetButton(2, true);
  Frames(1);
  EXPECT_TRUE(player().GetButtonDown("UICancel"));
  custom().SetButton(2, false);
  // One frame for the up edge and one at rest, so the mouse press that follows starts a new down
  // edge for the same action.
  Frames(2);
  input->InjectMouseButton(1, true);
  // Three clicks up arrive as 3, are clamped to 1 and then inverted, which gives the -1 expected
  // below.
  input->InjectMouseScroll({0, 3});
  Frames(1);
  EXPECT_TRUE(player().GetButtonDown("UICancel"));
  EXPECT_FLOAT_EQ(player().GetAxis("Zoom"), -1.0f) << "three clicks, clamped, inverted";
  Frames(1);
  EXPECT_FLOAT_EQ(player().GetAxis("Zoom"), 0.0f) << "the wheel counts for one frame";
}

// A failed Load must not leave a half-read map: it returns false, logs an error that names the
// source, and keeps the actions that were there before.
TEST_F(InputMappingTest, BrokenMapIsReportedAndLeavesTheOldOne) {
  // All of these are valid JSON, so parsing succeeds and it is Load that has to refuse them. Among
  // the faults are an unknown key, an action that is not declared, an id used twice, a mouse
  // button out of range, a binding without an action and an array at the top level.
  const char* docs[] = {
      R"({"actions": [{"id": 1, "name": "Jump"}], "maps": [{"controller": "Keyboard", "bindings": [{"action": "Jump", "key": "NoSuchKey"}]}]})",
      R"({"actions": [{"id": 1, "name": "Jump"}], "maps": [{"controller": "Keyboard", "bindings": [{"action": "Fly", "key": "A"}]}]})",
      R"({"actions": [{"id": 1, "name": "Jump"}, {"id": 1, "name": "Duck"}]})",
      R"({"actions": [{"id": 1, "name": "Jump"}], "maps": [{"controller": "Mouse", "bindings": [{"action": "Jump", "button": 9}]}]})",
      R"({"actions": [{"id": 1, "name": "Jump"}], "maps": [{"controller": "Joystick", "bindings": [{"action": "Jump", "button": "Z"}]}]})",
      R"({"actions": [{"id": 1, "name": "Jump"}], "maps": [{"controller": "Keyboard", "bindings": [{"key": "A"}]}]})",
      R"({"maps": [{"controller": "Trackball"}]})",
      R"({"maps": [{"controller": "Joystick", "category": "Nowhere"}]})",
      R"({"players": [{"id": 1}]})",
      R"([1, 2])",
  };
  for (const char* text : docs) {
    SCOPED_TRACE(text);
    // Created anew for each text, so an error logged for an earlier one cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(input->mapping().Load(nlohmann::json::parse(text), "bad.json"));
    EXPECT_TRUE(log.Contains("bad.json", LogLevel::Error));
    // None of the texts defines UISubmit, so finding it shows that the previous map is still in
    // use.
    EXPECT_NE(input->mapping().FindAction("UISubmit"), nullptr);
  }
}

// The unknown name is asked for through three different getters and still gives one warning in
// total. The unknown id gets a warning of its own, and player numbers that do not exist answer
// null.
TEST_F(InputMappingTest, UnknownActionsAnswerNeutralAndWarnOnce) {
  LogCapture log;
  Frames(1);
  EXPECT_FALSE(player().GetButtonDown("NoSuchAction"));
  EXPECT_FALSE(player().GetButton("NoSuchAction"));
  EXPECT_FLOAT_EQ(player().GetAxis("NoSuchAction"), 0.0f);
  EXPECT_FALSE(player().GetButtonDown(424242));
  EXPECT_EQ(log.Count("NoSuchAction", LogLevel::Warning), 1);
  EXPECT_EQ(log.Count("424242", LogLevel::Warning), 1);
  EXPECT_EQ(input->mapping().GetPlayer(7), nullptr);
  EXPECT_EQ(input->mapping().GetPlayer(-1), nullptr);
}

}  // namespace
}  // namespace platform::testing
