/*
 * Turns clip documents into immutable AnimationClip objects. Load fetches the JSON and hands it to
 * Parse, which reads curves through ReadCurve and ReadKey and events through ReadEvent, then
 * settles the clip's length and puts the events in order. A fault inside a single curve or event
 * is logged with its position and drops that entry alone, so a clip can come back with fewer
 * entries than its document lists. Number fields go through NumberField, which keeps out-of-range
 * values from reaching playback.
 */
#include "platform/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/anim/ContentJson.h"
#include "platform/core/Log.h"
#include "platform/core/NumberField.h"

namespace platform {
namespace {

using Json = nlohmann::json;

void ClipError(const std::string& file, const std::string& where, const std::string& message) {
  Log::Error("AnimationClip: " + file + ": " + where + ": " + message);
}

// Maps a suffix to its float slot, matching the order AnimatedValue uses: "width" is 2 because a
// Rect is stored as x, y, width, height. Unknown text gives -2, since -1 already means that the
// property has no suffix.
int ChannelOf(const std::string& suffix) {
  if (suffix == "x" || suffix == "r") return 0;
  if (suffix == "y" || suffix == "g") return 1;
  if (suffix == "z" || suffix == "b" || suffix == "width") return 2;
  if (suffix == "w" || suffix == "a" || suffix == "height") return 3;
  return -2;
}

// A finite float (see NumberField): curves and events never hold infinities or NaN.
bool Finite(const Json& j, float& out) {
  std::string why;
  return NumberField::ToFloat(j, out, why);
}

bool ReadKey(const Json& j, AnimationCurve::Key& key) {
  if (j.is_array()) {
    if (j.size() != 2 && j.size() != 4) return false;
    // Starts from the key's own tangents, so the two-number form [time, value] leaves them at
    // their default of 0.
    float f[4] = {0, 0, key.inTangent, key.outTangent};
    for (size_t i = 0; i < j.size(); ++i)
      if (!Finite(j[i], f[i])) return false;
    key.time = f[0];
    key.value = f[1];
    key.inTangent = f[2];
    key.outTangent = f[3];
    return true;
  }
  if (!j.is_object()) return false;
  // Reads a number under either of two names; the first name wins when both are present. A missing
  // optional number succeeds and leaves `out` unchanged. On failure the key may be partly filled,
  // so the caller has to discard it.
  auto num = [&](const char* a, const char* b, float& out, bool required) {
    const Json* v = j.contains(a) ? &j[a] : (j.contains(b) ? &j[b] : nullptr);
    if (!v) return !required;
    return Finite(*v, out);
  };
  return num("time", "t", key.time, true) && num("value", "v", key.value, true) &&
         num("in", "inTangent", key.inTangent, false) &&
         num("out", "outTangent", key.outTangent, false);
}

bool ReadCurve(const Json& j, AnimationClip::Binding& b, const std::string& file,
               const std::string& where) {
  if (!j.is_object()) {
    ClipError(file, where, "a curve must be an object");
    return false;
  }
  if (j.contains("path")) {
    if (!j["path"].is_string()) {
      ClipError(file, where, "\"path\" must be text");
      return false;
    }
    b.path = j["path"].get<std::string>();
  }
  if (j.contains("type")) {
    if (!j["type"].is_string()) {
      ClipError(file, where, "\"type\" must be text");
      return false;
    }
    b.type = j["type"].get<std::string>();
    // An empty type is the mark for the object's Transform, so naming it outright and leaving it
    // out give the same binding.
    if (b.type == "Transform") b.type.clear();
  }
  if (!j.contains("property") || !j["property"].is_string()) {
    ClipError(file, where, "missing \"property\" text");
    return false;
  }
  std::string property = j["property"].get<std::string>();
  // Splits at the last dot: "color.a" gives field "color" and channel 3. Without a dot, rfind
  // returns npos, substr keeps the whole text, and the channel stays -1.
  auto dot = property.rfind('.');
  b.field = property.substr(0, dot);
  b.channel = -1;
  if (dot != std::string::npos) {
    b.channel = ChannelOf(property.substr(dot + 1));
    if (b.channel < -1) {
      ClipError(file, where, "unknown component \"" + property.substr(dot + 1) + "\" in \"" +
                                 property + "\" (use x, y, z, w, r, g, b, a, width or height)");
      return false;
    }
  }
  if (b.type.empty()) {
    // Both names end up as one field, so their axes land in the same rotation track.
    if (b.field == "localEulerAngles") b.field = "localRotation";
    if (b.field != "localPosition" && b.field != "localRotation" && b.field != "localScale") {
      ClipError(file, where, "unknown transform property \"" + property + "\"");
      return false;
    }
    // Animator::ResolveTracks uses this channel as an index into a three-element array without
    // checking it again, so 0 to 2 must be guaranteed here.
    if (b.channel < 0 || b.channel > 2) {
      ClipError(file, where, "a transform property needs .x, .y or .z: \"" + property + "\"");
      return false;
    }
  }

  CurveInterpolation mode = CurveInterpolation::Linear;
  if (j.contains("interpolation")) {
    const Json& m = j["interpolation"];
    // A value that is not text becomes the empty string, which matches no mode and ends in the
    // error branch.
    std::string s = m.is_string() ? m.get<std::string>() : "";
    if (s == "linear") mode = CurveInterpolation::Linear;
    else if (s == "constant") mode = CurveInterpolation::Constant;
    else if (s == "hermite" || s == "smooth") mode = CurveInterpolation::Hermite;
    else {
      ClipError(file, where, "\"interpolation\" must be \"linear\", \"constant\" or \"hermite\"");
      return false;
    }
  }
  // An empty list is refused too, so a binding that gets through has at least one key.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
    ClipError(file, where, "missing \"keys\" list");
    return false;
  }
  std::vector<AnimationCurve::Key> keys;
  // One bad key rejects the whole curve, because skipping it would silently change the curve's
  // shape.
  for (size_t i = 0; i < j["keys"].size(); ++i) {
    AnimationCurve::Key k;
    if (!ReadKey(j["keys"][i], k)) {
      ClipError(file, where + "/keys/" + std::to_string(i),
                "a key is [time, value], [time, value, in, out] or {time, value, in, out}");
      return false;
    }
    keys.push_back(k);
  }
  b.curve = AnimationCurve(std::move(keys), mode);
  return true;
}

// Requires a time and a non-empty function name. At most one argument is taken, looked up in the
// order int, float, string; with none of them the argument stays as constructed.
bool ReadEvent(const Json& j, AnimationClip::Event& e, const std::string& file,
               const std::string& where) {
  if (!j.is_object() || !j.contains("time") || !Finite(j["time"], e.time) ||
      !j.contains("function") || !j["function"].is_string() ||
      j["function"].get<std::string>().empty()) {
    ClipError(file, where, "an event needs a \"time\" number and a \"function\" name");
    return false;
  }
  e.function = j["function"].get<std::string>();
  if (j.contains("int")) {
    int v = 0;
    std::string why;
    // The JSON type is tested first, so 2.0 is refused here although its value is whole: the JSON
    // library stores it as a float.
    if (!j["int"].is_number_integer() || !NumberField::ToInt(j["int"], v, why)) {
      ClipError(file, where, "\"int\" must be a whole number that fits 32 bits");
      return false;
    }
    e.argument = v;
  } else if (j.contains("float")) {
    float v = 0;
    if (!Finite(j["float"], v)) {
      ClipError(file, where, "\"float\" must be a finite number");
      return false;
    }
    e.argument = v;
  } else if (j.contains("string")) {
    if (!j["string"].is_string()) {
      ClipError(file, where, "\"string\" must be text");
      return false;
    }
    e.argument = j["string"].get<std::string>();
  }
  return true;
}

}  // namespace

// Returns null only when the document is not an object. Bad parts inside it fall back to defaults
// or are left out, so callers get a usable clip of at least MIN_LENGTH.
std::shared_ptr<const AnimationClip> AnimationClip::Parse(const Json& doc, const std::string& name,
                                                          const std::string& file) {
  if (!doc.is_object()) {
    ClipError(file, name, "a clip must be an object");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name_ = name;
  if (doc.contains("loop")) {
    if (doc["loop"].is_boolean()) clip->loop_ = doc["loop"].get<bool>();
    else ClipError(file, name + "/loop", "expected true or false");
  }
  // Tracks the latest key or event time among accepted entries, which becomes the length when none
  // is given. Curves ending at 1.5 and an event at 2.0 give 2.0.
  float lastTime = 0.0f;
  if (doc.contains("curves")) {
    const Json& curves = doc["curves"];
    if (!curves.is_array()) {
      ClipError(file, name + "/curves", "expected a list");
    } else {
      for (size_t i = 0; i < curves.size(); ++i) {
        Binding b;
        if (ReadCurve(curves[i], b, file, name + "/curves/" + std::to_string(i))) {
          lastTime = std::max(lastTime, b.curve.duration());
          clip->bindings_.push_back(std::move(b));
        }
      }
    }
  }
  if (doc.contains("events")) {
    const Json& events = doc["events"];
    if (!events.is_array()) {
      ClipError(file, name + "/events", "expected a list");
    } else {
      for (size_t i = 0; i < events.size(); ++i) {
        Event e;
        if (ReadEvent(events[i], e, file, name + "/events/" + std::to_string(i))) {
          lastTime = std::max(lastTime, e.time);
          clip->events_.push_back(std::move(e));
        }
      }
    }
  }
  float length = lastTime;
  if (doc.contains("length")) {
    // A given length wins even when it is shorter than the content. With a length of 1, keys after
    // 1 second stay in their curves and still shape the segment that crosses the end.
    float given = 0;
    if (Finite(doc["length"], given) && given >= 0.0f)
      length = given;
    else
      ClipError(file, name + "/length", "expected a number of seconds, at least 0");
  }
  // Playback divides by the length, so a length of 0 is raised to one sixtieth of a second.
  clip->length_ = std::max(length, MIN_LENGTH);
  // Events outside the clip could never fire: keep them at its ends so they are not lost.
  for (auto& e : clip->events_) e.time = std::clamp(e.time, 0.0f, clip->length_);
  // Clamping can make times equal: with length 1, events at 2 and 3 both move to 1. The stable
  // sort then keeps them in document order.
  std::stable_sort(clip->events_.begin(), clip->events_.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name) {
  const std::string file = "assets/anim/clips/" + name + ".json";
  auto doc = LoadContentJson(file, "AnimationClip", "clip \"" + name + "\"");
  // LoadContentJson gives nothing on failure, and the caller sees that as a null clip.
  if (!doc) return nullptr;
  return Parse(*doc, name, file);
}

}  // namespace platform
