/*
 * Records a run's raw input as JSON lines and plays it back to check that it ends in the same
 * state. ReplayRecorder collects events through the input system's observer, then Finish captures
 * the end state and writes the text. On the way back, LoadReplayFile parses the text, and
 * RunReplay restores scheme and seed, feeds the events by frame number and compares a fresh
 * CaptureEndState with the recorded one. Both directions count frames from their own start, so the
 * absolute frame counter may differ between the two runs.
 */
#include "game/flow/Replay.h"

#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <ostream>
#include <sstream>
#include <type_traits>

#include "game/ball/Ball.h"
#include "game/course/CourseDefinition.h"
#include "game/course/GameProfile.h"
#include "game/flow/GameManagement.h"
#include "game/flow/ScriptedPlay.h"
#include "game/progress/StorageManager.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

namespace {

using Json = nlohmann::json;
/// Written with the keys in a readable order (header magic first).
using OrderedJson = nlohmann::ordered_json;
using Kind = platform::InputSystem::RawEvent::Kind;

// Serves as the key of the header's first field, whose value is the format number:
// {"kickabout-replay":1,...}.
constexpr const char* kMagic = "kickabout-replay";
constexpr int kFormat = 1;
/// A recording of hours of play stays well below this.
constexpr size_t kMaxReplayBytes = 64u * 1024u * 1024u;

struct KindName {
  Kind kind;
  const char* name;
};
// These strings are part of the file format: renaming one makes existing recordings unreadable.
// NameOf and KindOf both search this table, so an entry added here works for writing and reading
// alike.
constexpr KindName kKinds[] = {
    {Kind::TouchBegin, "touch-begin"},
    {Kind::TouchMove, "touch-move"},
    {Kind::TouchEnd, "touch-end"},
    {Kind::TouchCancel, "touch-cancel"},
    {Kind::Key, "key"},
    {Kind::Text, "text"},
    {Kind::MouseMove, "mouse-move"},
    {Kind::MouseButton, "mouse-button"},
    {Kind::MouseScroll, "mouse-scroll"},
    {Kind::PadAdded, "pad-connect"},
    {Kind::PadRemoved, "pad-disconnect"},
    {Kind::PadButton, "pad-button"},
    {Kind::PadAxis, "pad-axis"},
    {Kind::CustomButton, "custom-button"},
};

const char* NameOf(Kind k) {
  for (const auto& n : kKinds)
    if (n.kind == k) return n.name;
  // The reader has no entry for "?", so a recording that contains a kind missing from the table is
  // refused when it is parsed.
  return "?";
}
bool KindOf(const std::string& name, Kind& out) {
  for (const auto& n : kKinds)
    if (name == n.name) {
      out = n.kind;
      return true;
    }
  return false;
}

// Fields that are zero, false or empty are left out to keep lines short, and the parser leaves
// absent fields at their defaults. A key press on frame 12 with a = 32 becomes
// {"f":12,"e":"key","a":32,"down":true}.
OrderedJson EventJson(const ReplayEvent& r) {
  const auto& e = r.event;
  OrderedJson j = {{"f", r.frame}, {"e", NameOf(e.kind)}};
  if (e.a != 0) j["a"] = e.a;
  if (e.b != 0) j["b"] = e.b;
  if (e.down) j["down"] = true;
  if (e.v.x != 0 || e.v.y != 0) j["v"] = {e.v.x, e.v.y};
  if (!e.text.empty()) j["text"] = e.text;
  return j;
}

/// The end state's fields, added to `j`.
void AddEndFields(OrderedJson& j, const ReplayEndState& s) {
  j["frames"] = s.frames;
  j["scene"] = s.scene;
  // Without a level only frames and scene are written. The parser takes the presence of "ball" as
  // the sign that the level fields follow, so they have to be written together.
  if (s.hasLevel) {
    j["wind"] = s.wind;
    j["ball"] = {s.ball[0], s.ball[1], s.ball[2]};
    j["course"] = s.course;
    OrderedJson results = OrderedJson::array();
    for (const auto& r : s.results)
      results.push_back(
          {{"level", r.level}, {"running", r.running}, {"shots", r.shots}, {"stars", r.stars}});
    j["results"] = results;
  }
}

/// Reads `key` of `j` as T; false when missing or of another type.
template <class T>
bool Get(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
  } else if constexpr (std::is_integral_v<T>) {
    // The value is read as 64 bits and range-checked before it is narrowed. A seed of 4294967296
    // is therefore refused instead of wrapping to 0 in a uint32_t.
    if (!it->is_number_integer()) return false;
    const auto v = it->get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<T>::max()))
      return false;
  } else {
    // Floating-point targets accept whole numbers too, so "frameTime": 1 is valid.
    if (!it->is_number()) return false;
  }
  out = it->get<T>();
  return true;
}

// Needs an array of exactly `n` numbers. When a later element is not a number, the earlier ones
// are already in `out`, so callers must drop the result on false.
bool GetFloats(const Json& j, const char* key, float* out, size_t n) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!(*it)[i].is_number()) return false;
    out[i] = (*it)[i].get<float>();
  }
  return true;
}

// Compares the bytes, because == would call 0.0 and -0.0 equal and a NaN different from itself. A
// replay has to reproduce the exact bits.
bool BitsEqual(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

std::string ProfileControlName() {
  const GameProfile* profile = GameProfile::Instance();
  if (!profile) return {};
  for (const auto& e : platform::EnumNamesOf<ControlMethod>())
    if (e.value == profile->controlMethod) return std::string(e.name);
  return {};
}

// Without a GameManagement in the scene, hasLevel stays false and only frames and scene are filled
// in. A missing ball leaves the position at zero, and a missing course leaves the key and the
// results empty.
ReplayEndState CaptureEndState(platform::Runtime& runtime, int frames) {
  ReplayEndState s;
  s.frames = frames;
  s.scene = runtime.activeSceneName();
  GameManagement* gm = runtime.FindObjectOfType<GameManagement>();
  if (!gm) return s;
  s.hasLevel = true;
  s.wind = gm->wind;
  if (Ball* ball = gm->ball.get()) {
    const platform::Vector3 p = ball->transform().position();
    s.ball[0] = p.x;
    s.ball[1] = p.y;
    s.ball[2] = p.z;
  }
  if (const std::shared_ptr<CourseDefinition> course = gm->GetCourseDefinition()) {
    s.course = course->key;
    // Covers the levels from 1 up to the current one, so a difference in an earlier level's stored
    // result shows as well. The running flag decides which record, running or final, the shots and
    // stars are read from.
    for (int level = 1; level <= gm->levelNr(); ++level) {
      ReplayStoredResult r;
      r.level = level;
      r.running = StorageManager::IsLevelRunning(*course, level);
      r.shots = StorageManager::LoadShots(*course, level, r.running);
      r.stars = StorageManager::LoadStars(*course, level, r.running, 0);
      s.results.push_back(r);
    }
  }
  return s;
}

// The chain stops at the first difference, from the coarsest field to the finest: once the frame
// counts differ, the later fields say little. An empty `why` is what makes the result true.
bool SameEndState(const ReplayEndState& a, const ReplayEndState& b, std::string& why) {
  std::ostringstream w;
  if (a.frames != b.frames)
    w << "frames " << a.frames << " vs " << b.frames;
  else if (a.scene != b.scene)
    w << "scene '" << a.scene << "' vs '" << b.scene << "'";
  else if (a.hasLevel != b.hasLevel)
    w << "one run ended on a level, the other not";
  else if (a.wind != b.wind)
    w << "wind " << a.wind << " vs " << b.wind;
  else if (!BitsEqual(a.ball[0], b.ball[0]) || !BitsEqual(a.ball[1], b.ball[1]) ||
           !BitsEqual(a.ball[2], b.ball[2]))
    w << "ball [" << a.ball[0] << "," << a.ball[1] << "," << a.ball[2] << "] vs [" << b.ball[0]
      << "," << b.ball[1] << "," << b.ball[2] << "]";
  else if (a.course != b.course)
    w << "course '" << a.course << "' vs '" << b.course << "'";
  else if (a.results != b.results)
    w << "the stored results differ";
  why = w.str();
  return why.empty();
}

void ReplayRecorder::Start(platform::Runtime& runtime, platform::InputSystem& input,
                           ReplayHeader header) {
  (void)runtime;
  // Replaces any seed the caller put in the header. Numbers may already have been drawn from the
  // generator, so InitState puts it back to the beginning of its sequence, which is where
  // RunReplay's own InitState starts.
  header.seed = platform::Random::seed();
  platform::Random::InitState(header.seed);
  file_ = ReplayFile{};
  file_.header = std::move(header);
  input_ = &input;
  startFrame_ = platform::Time::frameCount();
  // The observer holds `this`, so the recorder must stay alive and at the same address until
  // Finish removes it. Frames are stored relative to the start: with startFrame_ 40, an event on
  // frame 52 is stored as 12.
  input.SetEventObserver([this](int frame, const platform::InputSystem::RawEvent& e) {
    file_.events.push_back({frame - startFrame_, e});
  });
}

bool ReplayRecorder::Finish(platform::Runtime& runtime, const std::string& path,
                            std::string& error) {
  // The observer goes first, so nothing is added to the events while the end state is captured and
  // the list is trimmed.
  if (input_) input_->SetEventObserver(nullptr);
  input_ = nullptr;
  // Has to be set before the trimming below, which compares each event with end.frames. The parser
  // refuses an end line whose frame count lies before the last event.
  file_.end = CaptureEndState(runtime, platform::Time::frameCount() - startFrame_);
  // Buttons set after the last frame never took effect; a replay has no frame to feed them on.
  std::erase_if(file_.events, [&](const ReplayEvent& e) { return e.frame > file_.end.frames; });
  if (!platform::WriteFileAtomic(path, WriteReplayText(file_))) {
    error = "'" + path + "' could not be written";
    return false;
  }
  return true;
}

// One object per line: the header, the events in recorded order, then the end line. The format
// number written is this build's kFormat, not header.format.
std::string WriteReplayText(const ReplayFile& file) {
  const ReplayHeader& h = file.header;
  OrderedJson head = {{kMagic, kFormat},    {"version", h.version},     {"scene", h.scene},
                      {"seed", h.seed},     {"frameTime", h.frameTime}, {"width", h.width},
                      {"height", h.height}, {"control", h.control}};
  std::string text = head.dump() + "\n";
  for (const ReplayEvent& e : file.events) text += EventJson(e).dump() + "\n";
  OrderedJson end = {{"end", true}};
  AddEndFields(end, file.end);
  text += end.dump() + "\n";
  return text;
}

// Walks the lines through three stages: the first non-blank line must be the header, then come
// events until a line with an "end" key, after which only blank lines may follow. The first
// problem ends the parse and no partial file is returned.
std::optional<ReplayFile> ParseReplayText(const std::string& text, const std::string& name,
                                          std::string& error) {
  ReplayFile file;
  std::istringstream in(text);
  std::string line;
  int lineNr = 0;
  bool haveHeader = false, haveEnd = false;
  int lastFrame = 0;
  // Builds messages such as "run.jsonl:7: not a JSON object". Problems found after the loop carry
  // the number of the last line read, which is 0 for an empty text.
  auto fail = [&](const std::string& why) {
    error = name + ":" + std::to_string(lineNr) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNr;
    // Blank lines are skipped but still counted, so line numbers match an editor's. The "\r" lets
    // files with Windows line ends pass.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (haveEnd) return fail("text after the end line");
    std::string parseError;
    std::optional<Json> j =
        platform::JsonFile::Parse(line, name, &parseError, platform::JsonLimits::Stored());
    if (!j) return fail(parseError);
    if (!j->is_object()) return fail("not a JSON object");
    if (!haveHeader) {
      ReplayHeader& h = file.header;
      // The magic key and the format are checked before the other fields, so a foreign file or
      // another format gets its own message instead of a complaint about missing fields.
      if (!Get(*j, kMagic, h.format))
        return fail("not a kickabout replay (no \"kickabout-replay\" header)");
      if (h.format != kFormat)
        return fail("replay format " + std::to_string(h.format) + "; this build reads " +
                    std::to_string(kFormat));
      if (!Get(*j, "version", h.version) || !Get(*j, "scene", h.scene) || h.scene.empty() ||
          !Get(*j, "seed", h.seed) || !Get(*j, "frameTime", h.frameTime) ||
          !(h.frameTime > 0 && h.frameTime <= 1) || !Get(*j, "width", h.width) ||
          !Get(*j, "height", h.height) || h.width < 16 || h.height < 16 || h.width > 16384 ||
          h.height > 16384 || !Get(*j, "control", h.control))
        return fail(
            "the header needs version, scene, seed, frameTime (0..1], width, height and control");
      haveHeader = true;
      continue;
    }
    if (j->contains("end")) {
      ReplayEndState& s = file.end;
      if (!Get(*j, "frames", s.frames) || s.frames < lastFrame || !Get(*j, "scene", s.scene))
        return fail("the end line needs frames (not before the last event) and scene");
      if (j->contains("ball")) {
        s.hasLevel = true;
        if (!Get(*j, "wind", s.wind) || !GetFloats(*j, "ball", s.ball, 3) ||
            !Get(*j, "course", s.course))
          return fail("the end line of a level needs wind, ball [x,y,z] and course");
        auto it = j->find("results");
        if (it == j->end() || !it->is_array()) return fail("the end line of a level needs results");
        for (const Json& r : *it) {
          ReplayStoredResult res;
          if (!r.is_object() || !Get(r, "level", res.level) || !Get(r, "running", res.running) ||
              !Get(r, "shots", res.shots) || !Get(r, "stars", res.stars))
            return fail("a result needs level, running, shots and stars");
          s.results.push_back(res);
        }
      }
      haveEnd = true;
      continue;
    }
    ReplayEvent ev;
    std::string kind;
    // Several events may share a frame, but the numbers must not go down: RunReplay feeds them
    // with one forward index and would deliver an out-of-order event late.
    if (!Get(*j, "f", ev.frame) || ev.frame < 1 || ev.frame < lastFrame)
      return fail("an event needs a frame \"f\" (1 or more, in order)");
    if (!Get(*j, "e", kind) || !KindOf(kind, ev.event.kind))
      return fail("unknown event \"" + kind + "\"");
    auto& e = ev.event;
    if ((j->contains("a") && !Get(*j, "a", e.a)) || (j->contains("b") && !Get(*j, "b", e.b)) ||
        (j->contains("down") && !Get(*j, "down", e.down)) ||
        (j->contains("text") && !Get(*j, "text", e.text)))
      return fail("an event's a and b are whole numbers, down true or false, text a string");
    if (j->contains("v")) {
      float v[2];
      if (!GetFloats(*j, "v", v, 2) || !std::isfinite(v[0]) || !std::isfinite(v[1]))
        return fail("an event's v is [x, y]");
      e.v = {v[0], v[1]};
    }
    lastFrame = ev.frame;
    file.events.push_back(std::move(ev));
  }
  if (!haveHeader) return fail("empty file");
  if (!haveEnd) return fail("no end line (the recording did not finish)");
  return file;
}

// Read errors name the path only; parse errors name the path and the line, because the path is
// passed on as `name`.
std::optional<ReplayFile> LoadReplayFile(const std::string& path, std::string& error) {
  std::string text, why;
  if (!platform::ReadFileUpTo(path, text, kMaxReplayBytes, &why)) {
    error = "'" + path + "': " + why;
    return std::nullopt;
  }
  return ParseReplayText(text, path, error);
}

// Checks everything that can fail early before it touches the input system. After the mute and the
// feed are set there is a single way out through the clean-up, with `rc` carrying the reason.
int RunReplay(platform::Runtime& runtime, const ReplayFile& file, std::ostream& out) {
  platform::InputSystem* input = runtime.GetSubsystem<platform::InputSystem>();
  if (!input) {
    std::cerr << "kickabout: --replay: no input system\n";
    return kScriptedExitFailed;
  }
  if (!runtime.SceneExists(file.header.scene)) {
    std::cerr << "kickabout: --replay: no scene named '" << file.header.scene << "'\n";
    return kScriptedExitUnknownScene;
  }
  // SelectControlMethod fails without a profile, so the profile comes first. An empty control name
  // in the header leaves the profile's current scheme alone.
  GameProfile::Initialize();
  std::string error;
  if (!file.header.control.empty() && !SelectControlMethod(file.header.control, error)) {
    std::cerr << "kickabout: --replay: " << error << "\n";
    return kScriptedExitUsage;
  }
  // Seeded before the scene loads, as in the recording, so that numbers drawn during loading come
  // out the same.
  platform::Random::InitState(file.header.seed);
  const int startFrame = platform::Time::frameCount();
  size_t next = 0;
  // Real devices are shut out for the whole replay; a stray touch or key would change the run.
  input->SetDeviceInputMuted(true);
  // The feed refers to local variables, so it must be removed before this function returns. The <=
  // also delivers events whose frame passed without a call to the feed.
  input->SetFrameFeed([&](platform::InputSystem& in, int frame) {
    const int f = frame - startFrame;
    while (next < file.events.size() && file.events[next].frame <= f)
      in.InjectRaw(file.events[next++].event);
  });
  int rc = kScriptedExitOk;
  if (!runtime.LoadScene(file.header.scene)) {
    std::cerr << "kickabout: --replay: scene '" << file.header.scene << "' could not be loaded\n";
    rc = kScriptedExitUnknownScene;
  }
  // Counts with the frame counter, not with loop passes, so frames that went by during loading are
  // included just as they are in end.frames.
  while (rc == kScriptedExitOk && platform::Time::frameCount() - startFrame < file.end.frames) {
    if (runtime.quitRequested() || platform::Runtime::QuitSignalReceived()) {
      rc = kScriptedExitInterrupted;
      break;
    }
    runtime.RunFrame();
  }
  // Reached after a failed load and after a quit request too, which is why those cases set `rc`
  // instead of returning.
  input->SetFrameFeed(nullptr);
  input->SetDeviceInputMuted(false);
  if (rc != kScriptedExitOk) return rc;
  const ReplayEndState now = CaptureEndState(runtime, platform::Time::frameCount() - startFrame);
  // The recorded state is passed first, so a message such as "frames 812 vs 800" reads recorded,
  // then replayed.
  const bool same = SameEndState(file.end, now, error);
  OrderedJson result = {{"replay", same ? "same" : "different"}};
  AddEndFields(result, now);
  out << result.dump() << "\n";
  out.flush();
  if (!same) {
    std::cerr << "kickabout: --replay: the replay ended in another state: " << error << "\n";
    return kReplayExitDiverged;
  }
  return kScriptedExitOk;
}

}  // namespace kickabout
