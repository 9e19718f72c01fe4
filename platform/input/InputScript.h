#pragma once
// Scripted input: a text of timed commands that the InputSystem injects at the start of the
// frames they name, through the same path as real input. For the scripted play mode and for
// scenario tests that read better as a script.
//
// One command per line; blank lines and text after '#' are ignored. Each line starts with the
// frame number (Time::frameCount(), the first frame is 1), then:
//
//   touch begin <finger> <x> <y>     touch move <finger> <x> <y>     touch end <finger> [<x> <y>]
//   touch cancel <finger>            tap <finger> <x> <y>
//   key down <Key>                   key up <Key>                    (names as in Key.h)
//   mouse move <x> <y>               mouse down <button>             mouse up <button>
//   mouse scroll <dx> <dy>
//   pad connect <id> [<name...>]     pad disconnect <id>
//   pad down <id> <GamepadButton>    pad up <id> <GamepadButton>     pad axis <id> <GamepadAxis>
//   <value> custom down <button> [<controller>]                              custom up <button>
//   [<controller>] quit                             (Application::Quit)
//
// Positions are pixels from the bottom left, or percentages of the screen size ("50%").
// Example:  "10 tap 0 50% 20%\n12 custom down 3\n13 custom up 3\n200 quit\n"
#include <string>
#include <vector>

namespace platform {

class InputSystem;

class InputScript {
 public:
  /// Parses the whole text. On errors (each logged as "<source>:<line>: ...") returns false and
  /// keeps nothing, so a broken script never half-runs.
  [[nodiscard]] bool Parse(const std::string& text, const std::string& source = "script");
  /// Reads a script file; false when it cannot be read or parsed.
  [[nodiscard]] bool Load(const std::string& path);

  /// Injects every command due at or before `frame` that has not run yet.
  void Feed(InputSystem& input, int frame);
  bool finished() const { return next_ >= commands_.size(); }
  size_t commandCount() const { return commands_.size(); }
  /// The frame of the last command (0 for an empty script).
  int lastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }

 private:
  struct Command {
    int frame = 0;
    int line = 0;
    std::vector<std::string> words;  // after the frame number
  };
  void Run(InputSystem& input, const Command& c);
  std::vector<Command> commands_;
  size_t next_ = 0;
};

}  // namespace platform
