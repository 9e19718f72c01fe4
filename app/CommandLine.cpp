#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace kickabout {
namespace {
bool ToInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ToFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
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

const char* UsageText() {
  return "Usage: kickabout [options]\n"
         "\n"
         "  --help                 show this text and exit\n"
         "  --version              print the game version of the active build configuration and exit\n"
         "  --tv                   run as on a television device (also KICKABOUT_TV=1)\n"
         "  --headless             no window, no sound device (null backends)\n"
         "  --offscreen            draw into an offscreen surface (no display needed)\n"
         "  --fullscreen           start in fullscreen (F11 or Alt+Enter toggles)\n"
         "  --width N, --height N  window or offscreen size in pixels (default 1280x720)\n"
         "  --frames N             run N frames, then quit cleanly\n"
         "  --fixed-dt S           every frame lasts exactly S seconds (repeatable runs)\n"
         "  --scene NAME           start in this scene instead of \"Menu\"\n"
         "  --data-dir DIR         keep saves and settings in DIR\n"
         "  --content-dir DIR      read game content from DIR\n"
         "  --log-level LEVEL      info, warning, error or none (default info)\n"
         "  --screenshot FILE      write the last frame as PNG (with --frames)\n"
         "  --shots LIST           play a level by script: \"ANGLE:STRENGTH,...\" (needs --scene)\n"
         "  --control SCHEME       aiming scheme: Standard, Simple or WYSIWYG\n"
         "  --offline              make no network requests (the remote configuration keeps\n"
         "                         the last good copy or the defaults)\n"
         "  --config-url URL       fetch the remote configuration from URL (http or https)\n"
         "                         instead of the build's appConfigFile\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& o = r.options;
  o.args = args;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--offscreen") o.offscreen = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--tv") o.tv = true;
    else if (a == "--frames") {
      if (!value(v)) break;
      if (!ToInt(v, o.frames) || o.frames < 0) { r.error = "--frames needs a whole number >= 0, not '" + v + "'"; break; }
    } else if (a == "--fixed-dt") {
      if (!value(v)) break;
      if (!ToFloat(v, o.fixedDt) || o.fixedDt <= 0 || o.fixedDt > 1) { r.error = "--fixed-dt needs seconds in (0, 1], not '" + v + "'"; break; }
    } else if (a == "--width" || a == "--height") {
      if (!value(v)) break;
      int n = 0;
      if (!ToInt(v, n) || n < 16 || n > 16384) { r.error = a + " needs a size in pixels (16..16384), not '" + v + "'"; break; }
      (a == "--width" ? o.width : o.height) = n;
    } else if (a == "--scene") { if (!value(o.scene)) break; }
    else if (a == "--data-dir") { if (!value(o.dataDir)) break; }
    else if (a == "--content-dir") { if (!value(o.contentDir)) break; }
    else if (a == "--log-level") { if (!value(o.logLevel)) break; }
    else if (a == "--screenshot") { if (!value(o.screenshot)) break; }
    else if (a == "--shots") { if (!value(o.shots)) break; }
    else if (a == "--control") { if (!value(o.control)) break; }
    else if (a == "--offline") o.offline = true;
    else if (a == "--config-url") {
      if (!value(o.configUrl)) break;
      if (!IsHttpAddress(o.configUrl)) { r.error = "--config-url needs an http:// or https:// address, not '" + o.configUrl + "'"; break; }
    }
    else { r.error = "unknown option '" + a + "'"; break; }
  }
  return r;
}

}  // namespace kickabout
