/*
 * Turns the program's argument list into a CommandLine of settings, or into one error text for the
 * caller to print. ParseCommandLine walks the words once from left to right, checks numbers and a
 * few other values as it reads them, and stops at the first error. Only when that loop ends
 * without one does it test which options need or exclude each other, because they may come in any
 * order. One option, --ads, also writes an environment variable during parsing, so a call can
 * change more than its result.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/sdk/AdNetwork.h"
#include "ui/safearea/GameEngineSafeArea.h"

namespace kickabout {
namespace {
// The whole text must be the number: for "12x" from_chars stops at the x, ptr is not the end and
// the result is false. Empty text, a leading plus or space and a number too large for int fail
// too. In the "12x" case out already holds 12, so it counts only when the result is true.
bool ToInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ToFloat(const std::string& s, float& out) {
  // stof reports text without a number, or one out of float's range, by throwing; the catch turns
  // both into a plain false.
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    // For "0.02s" stof reads 4 of 5 characters, so the text is refused. It also accepts "nan" and
    // "inf", which isfinite turns away.
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}
/// The scheme only; the network layer checks the rest when it fetches.
bool IsHttpAddress(const std::string& s) {
  auto starts = [&](const std::string& prefix) {
    if (s.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}
}  // namespace

// The text is a string literal, so the caller must not free it. Its ranges and defaults are typed
// by hand: a change to a check below or to a default in CommandLine has to be repeated here.
const char* UsageText() {
  return "Usage: kickabout [options]\n"
         "\n"
         "  --help                 show this text and exit\n"
         "  --version              print the game version of the active build configuration and exit\n"
         "  --tv                   run as on a television device (also KICKABOUT_TV=1)\n"
         "  --language LANG        show the texts in LANG for this run (English, German, French, Spanish or\n"
         "                         en, de, fr, es; also KICKABOUT_LANGUAGE); the settings choice stays\n"
         "  --debug                show the testers' overlays: frame rate, graphics switches (also KICKABOUT_DEBUG=1)\n"
         "  --headless             no window, no sound device (null backends)\n"
         "  --offscreen            draw into an offscreen surface (no display needed)\n"
         "  --fullscreen           start in fullscreen (F11 or Alt+Enter toggles)\n"
         "  --width N, --height N  window or offscreen size in pixels (default 1280x720)\n"
         "  --frames N             run N frames, then quit cleanly\n"
         "  --fixed-dt S           every frame lasts exactly S seconds (repeatable runs);\n"
         "                         --shots, --course, --autoplay and --headless default to the\n"
         "                         physics step, 0.02\n"
         "  --realtime             step by the wall clock instead (a window does by default)\n"
         "  --fps N                target frame rate for a window or offscreen drawing (1..1000)\n"
         "  --scene NAME           start in this scene instead of \"Menu\"\n"
         "  --data-dir DIR         keep saves and settings in DIR\n"
         "  --content-dir DIR      read game content from DIR\n"
         "  --log-level LEVEL      info, warning, error or none (default info)\n"
         "  --screenshot FILE      write the last frame as PNG (with --frames)\n"
         "  --shots LIST           play a level by script: \"ANGLE:STRENGTH,...\" (needs --scene)\n"
         "  --course KEY           with --shots \"LEVEL1;LEVEL2;...\": play a whole course\n"
         "  --autoplay [KEY|all]   play every level of a course (default: all) with the pinned\n"
         "                         lines and print a summary\n"
         "  --record FILE          record the game's input (and the seed, the frame times, the\n"
         "                         build version, the first scene) to FILE, written at quit;\n"
         "                         steps with the physics step unless --fixed-dt says otherwise\n"
         "  --replay FILE          play a recorded game back (headless or in a window) and check\n"
         "                         that it ends in the recorded state (docs/replays.md)\n"
         "  --control SCHEME       aiming scheme: Standard, Simple or WYSIWYG\n"
         "  --offline              make no network requests (the remote configuration keeps\n"
         "                         the last good copy or the defaults)\n"
         "  --config-url URL       fetch the remote configuration from URL (http or https)\n"
         "                         instead of the build's appConfigFile\n"
         "  --ads off|simulated    the ad network mode (also KICKABOUT_ADS)\n"
         "  --safe-area INSETS     simulate a notch: \"left=44,right=44,top=0,bottom=21\" in\n"
         "                         units of a 1136x640 screen (also KICKABOUT_SAFE_AREA)\n"
         "\n"
         "Exit status:\n"
         "  0  the run completed (a scripted level without a goal included)\n"
         "  1  the game could not run: a scene that could not be loaded, a screenshot that\n"
         "     could not be written\n"
         "  2  bad command line: an unknown option, a bad value, an empty or malformed --shots,\n"
         "     a broken replay file or one from another build version\n"
         "  3  unknown scene or course, or a scene that is not a playable level (with --shots)\n"
         "  4  the level stopped responding (a shot that never ended)\n"
         "  5  stopped by SIGINT or SIGTERM before a scripted, autoplayed or replayed run ended\n"
         "  6  a replay ended in another state than the one recorded\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  // An alias into the result, so whatever was read before an error is still returned with it.
  // Callers test error before they use the options.
  CommandLine& o = r.options;
  o.args = args;
  // args[0] is the program's name. An empty list skips the loop and gives the defaults.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the word after the current option. On false the error is already set, so each branch
    // only has to break.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      // Moving the loop's own index keeps the value from being read as an option: with "--frames
      // 60" at i = 1, i becomes 2 and the loop goes on at 3. The reference a still names the
      // option, for use in messages.
      out = args[++i];
      return true;
    };
    std::string v;
    // Names are compared whole, so "--frames=60" ends as an unknown option. When an option is
    // repeated, the later value replaces the earlier one.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--offscreen") o.offscreen = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--tv") o.tv = true;
    else if (a == "--debug") o.debug = true;
    else if (a == "--frames") {
      if (!value(v)) break;
      // Zero is allowed and means no limit, the same as leaving the option out.
      if (!ToInt(v, o.frames) || o.frames < 0) { r.error = "--frames needs a whole number >= 0, not '" + v + "'"; break; }
    } else if (a == "--fixed-dt") {
      if (!value(v)) break;
      // Zero is refused because a fixedDt of 0 stands for "not given", which the checks after the
      // loop rely on. A NaN would pass these comparisons, since they are all false for it, but
      // ToFloat has already refused it.
      if (!ToFloat(v, o.fixedDt) || o.fixedDt <= 0 || o.fixedDt > 1) { r.error = "--fixed-dt needs seconds in (0, 1], not '" + v + "'"; break; }
    } else if (a == "--width" || a == "--height") {
      if (!value(v)) break;
      // Both options share one parse and one range; the name in a then picks the field, which
      // keeps its old value if the size is refused.
      int n = 0;
      if (!ToInt(v, n) || n < 16 || n > 16384) { r.error = a + " needs a size in pixels (16..16384), not '" + v + "'"; break; }
      (a == "--width" ? o.width : o.height) = n;
    } else if (a == "--scene") { if (!value(o.scene)) break; }
    else if (a == "--data-dir") { if (!value(o.dataDir)) break; }
    else if (a == "--content-dir") { if (!value(o.contentDir)) break; }
    else if (a == "--log-level") { if (!value(o.logLevel)) break; }
    else if (a == "--screenshot") { if (!value(o.screenshot)) break; }
    else if (a == "--shots") {
      if (!value(o.shots)) break;
      // Set apart from the text so that an empty list can be told from an absent option.
      o.shotsGiven = true;
    }
    else if (a == "--course") { if (!value(o.course)) break; }
    else if (a == "--record") { if (!value(o.record)) break; }
    else if (a == "--replay") { if (!value(o.replay)) break; }
    else if (a == "--realtime") o.realtime = true;
    else if (a == "--autoplay") {
      // A missing value is no error here: "--autoplay --debug" plays "all" and leaves --debug for
      // the next round. The size test must come first, as the option may be the last word.
      o.autoplay = true;
      // The course is optional: the next word is taken when it is not an option.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.autoplayCourse = args[++i];
      else o.autoplayCourse = "all";
    }
    else if (a == "--fps") {
      if (!value(v)) break;
      // Zero is refused, since fps 0 in the options means the default target.
      if (!ToInt(v, o.fps) || o.fps < 1 || o.fps > 1000) { r.error = "--fps needs a whole number in 1..1000, not '" + v + "'"; break; }
    }
    else if (a == "--language") {
      // Read by the localisation service when it starts; a name it does not know is logged there.
      if (!value(o.language)) break;
    }
    else if (a == "--ads") {
      if (!value(v)) break;
      // The parsed mode is needed only for the check. What is passed on is the text itself,
      // through the environment.
      platform::AdNetworkMode m;
      if (!platform::AdNetwork::ParseMode(v, m)) { r.error = "--ads needs off or simulated, not '" + v + "'"; break; }
      // The last argument lets the option override a value already set in the environment.
      setenv("KICKABOUT_ADS", v.c_str(), 1);
    }
    else if (a == "--control") { if (!value(o.control)) break; }
    else if (a == "--offline") o.offline = true;
    else if (a == "--safe-area") {
      if (!value(o.safeArea)) break;
      // Parsed only to refuse bad insets early; the text is kept in the options as it was typed.
      kickabout::SafeAreaInsets insets;
      if (!kickabout::GameEngineSafeArea::ParseInsets(o.safeArea, insets)) {
        r.error = "--safe-area needs insets like left=44,right=44,top=0,bottom=21 (0 to half of 1136x640), not '" +
                  o.safeArea + "'";
        break;
      }
    }
    else if (a == "--config-url") {
      if (!value(o.configUrl)) break;
      if (!IsHttpAddress(o.configUrl)) { r.error = "--config-url needs an http:// or https:// address, not '" + o.configUrl + "'"; break; }
    }
    else { r.error = "unknown option '" + a + "'"; break; }
  }
  // After a break the options are incomplete, so they are not compared. The chain reports the
  // first conflict only: "--realtime --fixed-dt 0.01 --course x" names the first two options and
  // not the missing --shots.
  if (r.error.empty()) {
    // find_first_not_of gives npos both for empty text and for nothing but spaces, so both are
    // refused here.
    if (o.shotsGiven && o.shots.find_first_not_of(" ") == std::string::npos)
      r.error = "--shots needs at least one shot (\"ANGLE:STRENGTH,...\")";
    else if (o.realtime && o.fixedDt > 0)
      r.error = "--realtime and --fixed-dt exclude each other";
    else if (!o.course.empty() && !o.shotsGiven)
      r.error = "--course needs --shots with one list per level (\"A:S,...;A:S;...\")";
    else if (!o.record.empty() && !o.replay.empty())
      r.error = "--record and --replay exclude each other";
    else if ((!o.record.empty() || !o.replay.empty()) && (o.autoplay || !o.course.empty()))
      r.error = "--record and --replay take one game from --scene, not --course or --autoplay";
    else if (!o.record.empty() && o.realtime)
      r.error = "--record steps with a fixed frame time; not with --realtime";
    else if (!o.replay.empty() && (o.shotsGiven || o.fixedDt > 0 || o.realtime))
      r.error = "--replay takes its input and frame time from the file; not with --shots, --fixed-dt or --realtime";
    else if (o.autoplay && o.shotsGiven)
      r.error = "--autoplay plays the pinned lines; not with --shots";
  }
  return r;
}

}  // namespace kickabout
