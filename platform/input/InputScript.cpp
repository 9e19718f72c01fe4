/*
 * Turns a text of timed commands into input events for an InputSystem. Parse splits each line into
 * a frame number and words, checks the words against kShapes and the key, button and axis names,
 * and stores the commands sorted by frame; Load does the same for the text of a file. Feed then
 * moves next_ through that list and hands each due command to Run, which makes the matching Inject
 * call. Run converts the words again without looking at the results, so it relies on Parse having
 * accepted them.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"

namespace platform {
namespace {

// The whole word must be a number: from_chars stops at the first character it cannot use, so for
// "12x" the end pointer falls short and the result is false, although out already holds 12.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A coordinate: pixels, or "<n>%" of the screen's extent on that axis (read when it runs).
bool ParseCoordinate(std::string s, float extent, float& out) {
  // The percent sign is cut off before the number is read: "50%" with an extent of 800 gives 50 /
  // 100 * 800 = 400. A lone "%" leaves an empty word, which ParseFloat rejects.
  bool percent = !s.empty() && s.back() == '%';
  if (percent) s.pop_back();
  if (!ParseFloat(s, out)) return false;
  if (percent) out = out / 100.0f * extent;
  return true;
}

// What each command needs after its first one or two words, for checking at parse time.
struct Shape {
  const char* a;
  const char* b;  // "" when the command is one word
  // Counted after the command words, both ends included.
  size_t minArgs, maxArgs;
};
constexpr Shape kShapes[] = {
    {"touch", "begin", 3, 3},    {"touch", "move", 3, 3},   {"touch", "end", 1, 3},
    {"touch", "cancel", 1, 1},   {"tap", "", 3, 3},         {"key", "down", 1, 1},
    {"key", "up", 1, 1},         {"mouse", "move", 2, 2},   {"mouse", "down", 1, 1},
    {"mouse", "up", 1, 1},       {"mouse", "scroll", 2, 2}, {"pad", "connect", 1, 64},
    {"pad", "disconnect", 1, 1}, {"pad", "down", 2, 2},     {"pad", "up", 2, 2},
    {"pad", "axis", 3, 3},       {"custom", "down", 1, 2},  {"custom", "up", 1, 2},
    {"quit", "", 0, 0},
};

}  // namespace

// Works on a local list and replaces commands_ and next_ only once the whole text has passed, so a
// failed parse leaves an earlier script and its position as they were.
bool InputScript::Parse(const std::string& text, const std::string& source) {
  std::vector<Command> parsed;
  int errors = 0;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    Log::Error("InputScript: " + source + ":" + std::to_string(lineNo) + ": " + what);
    ++errors;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // A line holding just a comment becomes empty here, gives no words and is skipped, but it
    // still counts in lineNo.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    Command c;
    c.line = lineNo;
    // Frames start at 1, so 0 and negative numbers are refused along with words that are not whole
    // numbers.
    if (!ParseInt(w[0], c.frame) || c.frame < 1) {
      fail("expected a frame number >= 1, got \"" + w[0] + "\"");
      continue;
    }
    c.words.assign(w.begin() + 1, w.end());
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes) {
      bool two = s.b[0] != '\0';
      // A line with a frame number and nothing else has no command words; it matches no shape and
      // is reported as unknown.
      if (!c.words.empty() && c.words[0] == s.a &&
          (!two || (c.words.size() > 1 && c.words[1] == s.b)))
        shape = &s;
    }
    if (!shape) {
      fail("unknown command \"" + line + "\"");
      continue;
    }
    // Takes off the one or two command words: "5 touch begin 0 10 20" keeps five words after the
    // frame number, so args is 3.
    size_t args = c.words.size() - (shape->b[0] != '\0' ? 2 : 1);
    // The table's range of 1 to 3 for "touch end" would let two arguments through, hence this
    // extra test. Reading words[1] is within bounds because a "touch" shape matches only with a
    // second word.
    bool halfPoint = c.words[0] == "touch" && c.words[1] == "end" && args == 2;  // x without y
    if (args < shape->minArgs || args > shape->maxArgs || halfPoint) {
      fail("wrong number of arguments in \"" + line + "\"");
      continue;
    }
    // Names and numbers are checked now so a typo stops the script before it starts.
    const std::string& verb = c.words[0];
    std::string sub = c.words.size() > 1 ? c.words[1] : "";
    // Argument i counted from the first word after the command. The count check above must come
    // first, since this index is not checked.
    auto arg = [&](size_t i) -> const std::string& {
      return c.words[(shape->b[0] != '\0' ? 2 : 1) + i];
    };
    bool ok = true;
    float f = 0;
    int n = 0;
    if (verb == "key") {
      ok = KeyFromName(arg(0)) != Key::None;
    } else if (verb == "pad" && (sub == "down" || sub == "up")) {
      ok = ParseInt(arg(0), n) && GamepadButtonFromName(arg(1)) != GamepadButton::None;
    } else if (verb == "pad" && sub == "axis") {
      ok = ParseInt(arg(0), n) && GamepadAxisFromName(arg(1)) != GamepadAxis::None &&
           ParseFloat(arg(2), f);
    } else if (verb == "pad" || (verb == "mouse" && (sub == "down" || sub == "up"))) {
      ok = ParseInt(arg(0), n);  // a pad's name may follow its id
    } else if (verb == "custom") {
      ok = ParseInt(arg(0), n) && (args < 2 || ParseInt(arg(1), n));
    } else if (verb == "quit") {
      ok = true;
    } else {
      // touch, tap, mouse move/scroll: a finger number first for touches, then coordinates.
      size_t first = (verb == "touch" || verb == "tap") ? 1 : 0;
      if (first) ok = ParseInt(arg(0), n);
      for (size_t i = first; ok && i < args; ++i) ok = ParseCoordinate(arg(i), 100.0f, f);
    }
    if (!ok) {
      fail("bad argument in \"" + line + "\"");
      continue;
    }
    parsed.push_back(std::move(c));
  }
  // Bad lines do not end the loop, so one run logs the errors of the whole text before giving up
  // here.
  if (errors) return false;
  // The sort must be stable: commands of the same frame keep their order in the text, so a "key
  // down" written before a "key up" is also injected first. Lines may be written in any frame
  // order.
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const Command& a, const Command& b) { return a.frame < b.frame; });
  commands_ = std::move(parsed);
  next_ = 0;
  return true;
}

bool InputScript::Load(const std::string& path) {
  std::string text;
  if (!ReadFile(path, text)) {
    Log::Error("InputScript: cannot read " + path);
    return false;
  }
  // The path becomes the source name in front of each logged error.
  return Parse(text, path);
}

void InputScript::Feed(InputSystem& input, int frame) {
  // Catches up when frames were skipped: if the last call was for frame 3 and this one is for 6,
  // the commands of 4, 5 and 6 run now, in order. next_ moves on before Run starts, so each
  // command is run once.
  while (next_ < commands_.size() && commands_[next_].frame <= frame)
    Run(input, commands_[next_++]);
}

void InputScript::Run(InputSystem& input, const Command& c) {
  const auto& w = c.words;
  const std::string& verb = w[0];
  const std::string sub = w.size() > 1 ? w[1] : "";
  // k indexes the words with the command itself included: the first argument is w[2] after a
  // two-word command but w[1] after "tap".
  auto i = [&](size_t k) {
    int v = 0;
    (void)ParseInt(w[k], v);
    return v;
  };
  // Reads the screen size at the moment of injection, so a percentage follows a window that was
  // resized after parsing.
  auto point = [&](size_t k) {
    Vector2 p;
    (void)ParseCoordinate(w[k], static_cast<float>(Screen::width()), p.x);
    (void)ParseCoordinate(w[k + 1], static_cast<float>(Screen::height()), p.y);
    return p;
  };
  if (verb == "tap") {
    input.InjectTap(i(1), point(2));
  } else if (verb == "touch") {
    if (sub == "begin") input.InjectTouchBegin(i(2), point(3));
    if (sub == "move") input.InjectTouchMove(i(2), point(3));
    if (sub == "end") {
      // Five words mean that x and y were given. With three, the InputSystem ends the finger at
      // the last place known for it.
      if (w.size() >= 5)
        input.InjectTouchEnd(i(2), point(3));
      else
        input.InjectTouchEnd(i(2));
    }
    if (sub == "cancel") input.InjectTouchCancel(i(2));
  } else if (verb == "key") {
    input.InjectKey(KeyFromName(w[2]), sub == "down");
  } else if (verb == "mouse") {
    if (sub == "move") input.InjectMouseMove(point(2));
    if (sub == "down" || sub == "up") input.InjectMouseButton(i(2), sub == "down");
    if (sub == "scroll") {
      float dx = 0, dy = 0;
      (void)ParseFloat(w[2], dx);
      (void)ParseFloat(w[3], dy);
      input.InjectMouseScroll({dx, dy});
    }
  } else if (verb == "pad") {
    if (sub == "connect") {
      std::string name;
      // Splitting into words lost the original spacing, so a name of several words is joined with
      // single spaces: "pad connect 1 My Pad" gives "My Pad".
      for (size_t k = 3; k < w.size(); ++k) name += (name.empty() ? "" : " ") + w[k];
      input.InjectControllerConnected(i(2), name.empty() ? "Virtual Gamepad" : name);
    }
    if (sub == "disconnect") input.InjectControllerDisconnected(i(2));
    if (sub == "down" || sub == "up")
      input.InjectControllerButton(i(2), GamepadButtonFromName(w[3]), sub == "down");
    if (sub == "axis") {
      float v = 0;
      (void)ParseFloat(w[4], v);
      input.InjectControllerAxis(i(2), GamepadAxisFromName(w[3]), v);
    }
  } else if (verb == "custom") {
    // The controller id is the optional fourth word and defaults to 0.
    input.InjectCustomButton(i(2), sub == "down", w.size() > 3 ? i(3) : 0);
  } else if (verb == "quit") {
    Application::Quit();
  }
}

}  // namespace platform
