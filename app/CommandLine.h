#pragma once
// The kickabout command line. Parsing never exits the process: it reports what it found.
#include <optional>
#include <string>
#include <vector>

namespace kickabout {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool offscreen = false;
  bool fullscreen = false;
  bool tv = false;            // behave as a television device (no touch, focus navigation)
  int frames = 0;             // 0 = run until quit
  float fixedDt = 0.0f;       // 0 = the default: the physics step for tools, real time in a window
  bool realtime = false;      // step by the wall clock even for --shots and --headless
  std::string scene = "Menu";
  std::string dataDir;
  std::string contentDir;
  std::string logLevel = "info";
  std::string screenshot;
  int width = 1280;
  int height = 720;
  std::string shots;          // scripted play: "ANGLE:STRENGTH,..."
  bool shotsGiven = false;    // --shots appeared (an empty list is refused, not ignored)
  std::string course;         // scripted play of a whole course: course key (with --shots)
  std::string control;        // scripted play: control scheme name
  bool autoplay = false;      // play levels with the pinned lines and print a summary
  std::string autoplayCourse; // course key, or "all"
  std::string record;         // write the game's input to this replay file at quit
  std::string replay;         // play this replay file back and compare its end state
  int fps = 0;                // 0 = the default target frame rate
  bool offline = false;       // no network requests at all
  std::string configUrl;      // remote configuration address; "" = the build's appConfigFile
  std::string language;       // the texts' language for this run; "" = the stored or system one
  bool debug = false;         // the testers' overlays (frame rate, graphics switches)
  std::string safeArea;       // simulated notch: "left=44,right=44,top=0,bottom=21" (1136x640 units)
  std::vector<std::string> args;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace kickabout
