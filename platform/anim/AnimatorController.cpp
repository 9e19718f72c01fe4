/*
 * Turns a controller's JSON into a read-only AnimatorController whose states, parameters and
 * transitions refer to each other by index. Load reads the document and hands it to Parse, which
 * builds parameters first, then states with their clips, then the default state and the
 * transitions; the last two look names up in the tables filled before them, so this order must
 * stay. A bad entry is logged with its JSON path and then skipped or left at a default, whereas a
 * document that is no object or yields no usable state gives nullptr.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ContentJson.h"
#include "platform/core/Log.h"
#include "platform/core/NumberField.h"

namespace platform {
namespace {

using Json = nlohmann::json;

void ControllerError(const std::string& file, const std::string& where, const std::string& msg) {
  Log::Error("AnimatorController: " + file + ": " + where + ": " + msg);
}

// Matches the exact spelling, case included. On an unknown word `out` is left as it was, so the
// caller has to test the result.
bool ParseParameterType(const std::string& s, AnimatorParameterType& out) {
  if (s == "float") out = AnimatorParameterType::Float;
  else if (s == "int") out = AnimatorParameterType::Int;
  else if (s == "bool") out = AnimatorParameterType::Bool;
  else if (s == "trigger") out = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
  if (s == "If") out = AnimatorConditionMode::If;
  else if (s == "IfNot") out = AnimatorConditionMode::IfNot;
  else if (s == "Greater") out = AnimatorConditionMode::Greater;
  else if (s == "Less") out = AnimatorConditionMode::Less;
  else if (s == "Equals") out = AnimatorConditionMode::Equals;
  else if (s == "NotEqual") out = AnimatorConditionMode::NotEqual;
  else return false;
  return true;
}

// Splits the modes by parameter type: on/off tests for bools, comparisons for numbers, and only If
// for a trigger. The default branch takes in the comparisons, so a mode added later counts as
// numeric until it gets its own case.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    default:
      return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
  }
}

// Reads an optional member of the expected JSON kind; reports a wrong kind.
template <class T, class Check>
void Optional(const Json& j, const char* key, T& out, Check check, const std::string& file,
              const std::string& where, const char* what) {
  // A missing key is silent and a wrong kind is logged, but both leave `out` untouched. Callers
  // therefore put the default in `out` before the call.
  if (!j.contains(key)) return;
  if (!check(j[key])) {
    ControllerError(file, where + "/" + key, std::string("expected ") + what);
    return;
  }
  out = j[key].get<T>();
}
// Finite and inside the float range (see NumberField).
const auto kIsNumber = [](const Json& v) {
  // The converted number and the reason text are thrown away; only the verdict counts, and the
  // caller reads the value again with get<float>().
  float f = 0;
  std::string why;
  return NumberField::ToFloat(v, f, why);
};
const auto kIsBool = [](const Json& v) { return v.is_boolean(); };

}  // namespace

// The document is const, and operator[] on a const JSON object must not be given a missing key, so
// contains() comes before each such read. Keep that pairing when adding a field.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& doc,
                                                                    const std::string& name,
                                                                    const std::string& file) {
  if (!doc.is_object()) {
    ControllerError(file, "/", "a controller must be an object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->name_ = name;

  // Parameters.
  if (doc.contains("parameters")) {
    const Json& list = doc["parameters"];
    // A wrong kind is logged once and parsing goes on as if the list were empty: the loop tests
    // is_array() again, so its body never runs on a non-list. Behaviours and transitions follow
    // the same pattern.
    if (!list.is_array()) ControllerError(file, "/parameters", "expected a list");
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      const Json& p = list[i];
      const std::string where = "/parameters/" + std::to_string(i);
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
          !p.contains("type") || !p["type"].is_string()) {
        ControllerError(file, where, "a parameter needs a \"name\" and a \"type\"");
        continue;
      }
      Parameter param;
      param.name = p["name"].get<std::string>();
      if (!ParseParameterType(p["type"].get<std::string>(), param.type)) {
        ControllerError(file, where, "type must be \"float\", \"int\", \"bool\" or \"trigger\"");
        continue;
      }
      if (c->parameterIndex_.count(param.name)) {
        ControllerError(file, where, "parameter \"" + param.name + "\" is declared twice");
        continue;
      }
      if (p.contains("default")) {
        const Json& d = p["default"];
        // A default of the wrong kind does not drop the parameter. It stays declared with the
        // value Parameter starts with, so conditions that name it still resolve.
        bool ok = true;
        switch (param.type) {
          case AnimatorParameterType::Float:
            ok = kIsNumber(d);
            if (ok) param.defaultFloat = d.get<float>();
            break;
          case AnimatorParameterType::Int:
            {
              std::string why;
              // The JSON library stores 2.0 as a floating-point number, so is_number_integer()
              // refuses it as an int default although it is whole; 2 passes.
              ok = d.is_number_integer() && NumberField::ToInt(d, param.defaultInt, why);
            }
            break;
          case AnimatorParameterType::Bool:
            ok = d.is_boolean();
            if (ok) param.defaultBool = d.get<bool>();
            break;
          case AnimatorParameterType::Trigger:
            ok = d.is_boolean();
            if (ok) param.defaultBool = d.get<bool>();
            break;
        }
        if (!ok) ControllerError(file, where + "/default", "does not match the parameter's type");
      }
      // Done before the push for two reasons: size() is still the index this parameter is about to
      // get, and the name must be read before the move takes it.
      c->parameterIndex_[param.name] = static_cast<int>(c->parameters_.size());
      c->parameters_.push_back(std::move(param));
    }
  }

  // Clips: inline ones by name, then files, each parsed once per controller.
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
  // Points into the caller's document, so it is valid only during this call and must not be stored
  // in the controller.
  const Json* inlineClips = nullptr;
  if (doc.contains("clips")) {
    if (doc["clips"].is_object()) inlineClips = &doc["clips"];
    else ControllerError(file, "/clips", "expected an object of named clips");
  }
  // A failed clip is cached as nullptr too, so several states naming it do not parse it again. An
  // inline entry hides a file of the same name even when it fails to parse: there is no second try
  // with the file. States that use the same name share one clip object.
  auto clipNamed = [&](const std::string& clipName) -> std::shared_ptr<const AnimationClip> {
    auto it = clips.find(clipName);
    if (it != clips.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    if (inlineClips && inlineClips->contains(clipName))
      clip = AnimationClip::Parse((*inlineClips)[clipName], clipName, file);
    else
      clip = AnimationClip::Load(clipName);
    clips[clipName] = clip;
    return clip;
  };

  // States.
  if (!doc.contains("states") || !doc["states"].is_array()) {
    ControllerError(file, "/states", "missing \"states\" list");
    return nullptr;
  }
  const Json& states = doc["states"];
  for (size_t i = 0; i < states.size(); ++i) {
    const Json& s = states[i];
    const std::string where = "/states/" + std::to_string(i);
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
        s["name"].get<std::string>().empty()) {
      ControllerError(file, where, "a state needs a \"name\"");
      continue;
    }
    State st;
    st.name = s["name"].get<std::string>();
    st.nameHash = Animator::StringToHash(st.name);
    if (c->stateIndex_.count(st.name)) {
      ControllerError(file, where, "state \"" + st.name + "\" is declared twice");
      continue;
    }
    if (s.contains("clip")) {
      const Json& clip = s["clip"];
      if (clip.is_string()) {
        st.clip = clipNamed(clip.get<std::string>());
        if (!st.clip)
          ControllerError(file, where + "/clip", "clip \"" + clip.get<std::string>() +
                                                     "\" is unusable; the state plays nothing");
      } else if (clip.is_object()) {
        // Parsed under the state's name and kept out of the cache, so another state cannot reach
        // this clip by name.
        st.clip = AnimationClip::Parse(clip, st.name, file);
      } else {
        ControllerError(file, where + "/clip", "expected a clip name or a clip object");
      }
    }
    // The clip's own setting goes in first and is replaced only by a valid "loop" in the state.
    // With a looping clip, "loop": false gives false, while "loop": "no" is logged and stays true.
    st.loop = st.clip ? st.clip->loop() : false;
    Optional(s, "loop", st.loop, kIsBool, file, where, "true or false");
    Optional(s, "speed", st.speed, kIsNumber, file, where, "a number");
    // Clamped rather than skipped, so transitions that name this state still resolve.
    if (st.speed < 0.0f) {
      ControllerError(file, where + "/speed", "reverse playback is not supported; using 0");
      st.speed = 0.0f;
    }
    if (s.contains("behaviours")) {
      const Json& list = s["behaviours"];
      if (!list.is_array()) ControllerError(file, where + "/behaviours", "expected a list");
      for (size_t b = 0; list.is_array() && b < list.size(); ++b) {
        const Json& entry = list[b];
        if (entry.is_string()) {
          // The short form gets an empty object as its settings, so both forms carry a JSON
          // object. The long form passes the whole entry, its "type" included. The type name is
          // not checked against the registry here.
          st.behaviours.push_back({entry.get<std::string>(), Json::object()});
        } else if (entry.is_object() && entry.contains("type") && entry["type"].is_string()) {
          st.behaviours.push_back({entry["type"].get<std::string>(), entry});
        } else {
          ControllerError(file, where + "/behaviours/" + std::to_string(b),
                          "a behaviour is a type name or an object with a \"type\"");
        }
      }
    }
    // Skipped entries take no index: if /states/1 is rejected, /states/2 becomes state 1. The
    // number in an error path can therefore differ from the runtime index.
    c->stateIndex_[st.name] = static_cast<int>(c->states_.size());
    c->states_.push_back(std::move(st));
  }
  // Tested after the loop because a non-empty list can still have had every entry rejected. Past
  // this point at least one state exists.
  if (c->states_.empty()) {
    ControllerError(file, "/states", "no usable state");
    return nullptr;
  }
  if (doc.contains("defaultState")) {
    const Json& d = doc["defaultState"];
    // A value that is not a string counts as unknown, and defaultState_ is overwritten only when
    // the lookup succeeds.
    int index = d.is_string() ? c->FindState(d.get<std::string>()) : -1;
    if (index < 0)
      ControllerError(file, "/defaultState", "names no state; the first state is the default");
    else
      c->defaultState_ = index;
  }

  // Transitions.
  if (doc.contains("transitions")) {
    const Json& list = doc["transitions"];
    if (!list.is_array()) ControllerError(file, "/transitions", "expected a list");
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      const Json& t = list[i];
      const std::string where = "/transitions/" + std::to_string(i);
      if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") ||
          !t["to"].is_string()) {
        ControllerError(file, where, "a transition needs \"from\" and \"to\" state names");
        continue;
      }
      Transition tr;
      const std::string from = t["from"].get<std::string>();
      // Tested before the name lookup, so a state called "AnyState" or "*" can be the target of a
      // transition but not its source.
      if (from == "AnyState" || from == "*") {
        tr.from = ANY_STATE;
      } else {
        tr.from = c->FindState(from);
        if (tr.from < 0) {
          ControllerError(file, where + "/from", "no state \"" + from + "\"");
          continue;
        }
      }
      tr.to = c->FindState(t["to"].get<std::string>());
      if (tr.to < 0) {
        ControllerError(file, where + "/to", "no state \"" + t["to"].get<std::string>() + "\"");
        continue;
      }
      Optional(t, "hasExitTime", tr.hasExitTime, kIsBool, file, where, "true or false");
      Optional(t, "exitTime", tr.exitTime, kIsNumber, file, where, "a number");
      Optional(t, "duration", tr.duration, kIsNumber, file, where, "a number");
      Optional(t, "offset", tr.offset, kIsNumber, file, where, "a number");
      Optional(t, "canTransitionToSelf", tr.canTransitionToSelf, kIsBool, file, where,
               "true or false");
      // Negative times are raised to 0 after reading, so an exit time of -0.5 acts as 0.
      tr.exitTime = std::max(0.0f, tr.exitTime);
      tr.offset = std::max(0.0f, tr.offset);
      // One bad condition drops the whole transition, not just that condition. Otherwise a
      // transition with an exit time and a single misspelled parameter would be left with the exit
      // time alone and fire when it should have waited.
      bool ok = true;
      if (t.contains("conditions")) {
        const Json& conds = t["conditions"];
        if (!conds.is_array()) {
          ControllerError(file, where + "/conditions", "expected a list");
          ok = false;
        }
        for (size_t k = 0; ok && k < conds.size(); ++k) {
          const Json& cj = conds[k];
          const std::string cw = where + "/conditions/" + std::to_string(k);
          if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string()) {
            ControllerError(file, cw, "a condition needs a \"parameter\"");
            ok = false;
            break;
          }
          Condition cond;
          cond.parameter = c->FindParameter(cj["parameter"].get<std::string>());
          if (cond.parameter < 0) {
            ControllerError(file, cw, "no parameter \"" + cj["parameter"].get<std::string>() + "\"");
            ok = false;
            break;
          }
          const auto type = c->parameters_[cond.parameter].type;
          cond.mode = (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger)
                          ? AnimatorConditionMode::If
                          : AnimatorConditionMode::Greater;
          // Without a "mode" the preset above stands. The is_string() test has to come first,
          // since get<std::string>() throws on any other kind.
          if (cj.contains("mode") &&
              !(cj["mode"].is_string() && ParseMode(cj["mode"].get<std::string>(), cond.mode))) {
            ControllerError(file, cw + "/mode",
                            "expected If, IfNot, Greater, Less, Equals or NotEqual");
            ok = false;
            break;
          }
          // Catches a valid word on the wrong type, such as Greater on a bool, which ParseMode
          // accepts.
          if (!ModeFits(cond.mode, type)) {
            ControllerError(file, cw, "this mode does not apply to the parameter's type");
            ok = false;
            break;
          }
          // "threshold" is read only when "value" is absent; if both are given, "value" wins.
          const char* valueKey = cj.contains("value") ? "value" : "threshold";
          Optional(cj, valueKey, cond.threshold, kIsNumber, file, cw, "a number");
          tr.conditions.push_back(cond);
        }
      }
      if (!ok) continue;
      // An empty "conditions" list counts the same as none.
      if (!tr.hasExitTime && tr.conditions.empty()) {
        ControllerError(file, where, "a transition needs conditions or an exit time");
        continue;
      }
      // The transition is stored once, and its index goes to the any-state list or to its source
      // state. Indexes are added in file order, which is the order of priority when several could
      // be taken, and only after all checks, so no list refers to a dropped transition.
      const int index = static_cast<int>(c->transitions_.size());
      if (tr.from == ANY_STATE) c->anyState_.push_back(index);
      else c->states_[tr.from].transitions.push_back(index);
      c->transitions_.push_back(std::move(tr));
    }
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
  const std::string file = "assets/anim/" + name + ".json";
  auto doc = LoadContentJson(file, "AnimatorController", "controller \"" + name + "\"");
  // Callers see the same nullptr for a document that did not load and for one that Parse refuses.
  if (!doc) return nullptr;
  return Parse(*doc, name, file);
}

int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
  auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? -1 : it->second;
}

// Scans in state order, so if two names share a 32-bit hash the earlier state is returned.
int AnimatorController::FindStateByHash(int hash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

}  // namespace platform
