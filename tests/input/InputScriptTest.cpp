// Scripted input: commands land in the frames they name and go through the normal edge logic.
#include <memory>

#include "InputTestFixture.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputScript.h"

namespace platform::testing {
namespace {

// Plays eight commands and steps through them one frame at a time, so each check belongs to the
// frame number written in the script.
TEST_F(InputTest, ScriptInjectsInTheNamedFrames) {
  auto script = std::make_unique<InputScript>();
  ASSERT_TRUE(script->Parse(R"(
    # aim, shoot, then quit
    2 touch begin 0 25% 50%
    3 touch move 0 400 300     # pixels
    4 touch end 0
    4 custom down 3
    4 custom up 3
    5 key down Return
    6 pad down 1 A
    8 quit
  )"));
  // Comment lines and the remarks behind a command are not counted, which leaves 8 commands, the
  // last of them in frame 8.
  EXPECT_EQ(script->commandCount(), 8u);
  EXPECT_EQ(script->lastFrame(), 8);
  // The input system takes ownership here, so the script is reached through input->script()
  // afterwards.
  input->PlayScript(std::move(script));
  CustomController& custom = *input->mapping().GetCustomController(0);
  InputPlayer& player = *input->mapping().GetPlayer(0);

  Frames(1);  // frame 1: nothing yet
  EXPECT_EQ(Input::touchCount(), 0);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200, 300})) << "percentages of 800 x 600";
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{400, 300}));
  EXPECT_TRUE(custom.GetButtonDown(3));
  Frames(1);
  // Press and release of custom button 3 both stand in frame 4. The release is put off by one
  // frame and so falls together with the Return key of frame 5.
  EXPECT_TRUE(custom.GetButtonUp(3));
  EXPECT_TRUE(player.GetButtonDown("UISubmit"));
  Frames(1);
  // The script has no connect command; the button press of pad 1 in frame 6 is enough to make the
  // joystick known.
  EXPECT_EQ(input->mapping().joystickCount(), 1);
  Frames(1);
  EXPECT_FALSE(runtime.quitRequested());
  Frames(1);
  EXPECT_TRUE(runtime.quitRequested());
  EXPECT_TRUE(input->script()->finished());
}

TEST(InputScriptParse, BrokenLinesAreReportedAndNothingIsKept) {
  const char* bad[] = {
      "x tap 0 1 1",
      "0 tap 0 1 1",
      "3 tap 0 1",
      "3 tap zero 1 1",
      "3 key down NoSuchKey",
      "3 pad down 0 Z",
      "3 pad axis 0 LeftX fast",
      "3 jump",
      "3 custom down three",
      "3 touch end 0 1",
      "3 mouse move 1 2 3",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    InputScript script;
    // Gives the script a first content of one command, which the failed parse below has to leave
    // in place.
    ASSERT_TRUE(script.Parse("1 tap 0 10 10\n"));
    LogCapture log;
    EXPECT_FALSE(script.Parse(std::string("1 key down A\n") + line + "\n", "play.txt"));
    EXPECT_TRUE(log.Contains("play.txt:2", LogLevel::Error));
    EXPECT_EQ(script.commandCount(), 1u) << "the old script stays";
  }
}

}  // namespace
}  // namespace platform::testing
