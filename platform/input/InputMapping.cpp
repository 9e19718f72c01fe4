/*
 * Turns a JSON input map into actions, players, controller maps and custom controllers, and then
 * turns device state into action states. Load parses the document into local lists, and replaces
 * the members only when no problem was found. After that, Update runs two passes over the
 * bindings: the first presses custom buttons, the second computes every listed player's action
 * values, which InputPlayer's queries read. Action states are stored by position in actions_, with
 * indexOfId_ translating ids to positions, so these and the players' state lists must change
 * together.
 */
#include "platform/input/InputMapping.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Collects the problems of one document so a broken file is reported in full, once.
struct Reader {
  std::string file;
  std::vector<std::string> errors;
  void Error(const std::string& path, const std::string& what) {
    errors.push_back(file + ": " + path + ": " + what);
  }

  // An absent key quietly gives the fallback, while a wrong type is recorded and gives the
  // fallback too, so parsing goes on and later problems are also found. The contains() test must
  // come first, because operator[] on a const Json requires the key to exist.
  int Int(const Json& j, const char* key, int fallback, const std::string& path) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number_integer()) {
      Error(path + "/" + key, "expected an integer");
      return fallback;
    }
    return j[key].get<int>();
  }
  bool Bool(const Json& j, const char* key, bool fallback, const std::string& path) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) {
      Error(path + "/" + key, "expected true or false");
      return fallback;
    }
    return j[key].get<bool>();
  }
  std::string String(const Json& j, const char* key, const std::string& fallback,
                     const std::string& path) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) {
      Error(path + "/" + key, "expected text");
      return fallback;
    }
    return j[key].get<std::string>();
  }
  // Both an absent list and a wrong type give nullptr, but only the wrong type is recorded as an
  // error. The pointer refers into j and is good only as long as j lives.
  const Json* Array(const Json& j, const char* key, const std::string& path) {
    if (!j.contains(key)) return nullptr;
    if (!j[key].is_array()) {
      Error(path + "/" + key, "expected a list");
      return nullptr;
    }
    return &j[key];
  }
  /// Calls fn(item, itemPath, index) for every object in the list j[key]; reports the rest.
  template <class Fn>
  void EachObject(const Json& j, const char* key, const std::string& path, Fn&& fn) {
    const Json* list = Array(j, key, path);
    if (!list) return;
    // The index counts rejected entries too, so paths such as "/actions/3" and ids that default to
    // the index match the position in the file.
    for (size_t i = 0; i < list->size(); ++i) {
      std::string itemPath = path + "/" + key + "/" + std::to_string(i);
      if ((*list)[i].is_object())
        fn((*list)[i], itemPath, i);
      else
        Error(itemPath, "expected an object");
    }
  }
};

struct PlayerDoc {
  int id;
  std::string name;
  bool keyboard, mouse;
};
struct CustomDoc {
  int id;
  std::string name;
  int buttons;
};
// A parsed map waits here with the player ids it is meant for, because players_ is not touched
// until the whole document has been accepted.
struct MapDoc {
  ControllerMap map;
  std::vector<int> players;  // empty = every player
};

// Rescaling makes the value start from 0 at the edge of the dead zone instead of jumping to 0.2. A
// raw -0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 and gets its sign back as -0.5. A raw stick value of
// about 0.6 is therefore what it takes to reach BUTTON_THRESHOLD.
float DeadZoned(float v) {
  float a = std::fabs(v);
  if (a < InputMapping::AXIS_DEAD_ZONE) return 0.0f;
  float scaled =
      std::min(1.0f, (a - InputMapping::AXIS_DEAD_ZONE) / (1.0f - InputMapping::AXIS_DEAD_ZONE));
  return std::copysign(scaled, v);
}

// Reads the source element of one binding. Each controller names its elements its own way:
// "key" (keyboard), "button" as a number (mouse, custom) or a name (joystick), "axis" as a name
// (mouse wheel, joystick).
bool ReadElement(Reader& r, const Json& b, ControllerType type, ActionElementMap& out,
                 const std::string& path) {
  // "axis" counts only for controllers that have axes here, and wins if "button" is given as well.
  // For Keyboard and Custom maps it is ignored, so such a binding still needs its "key" or
  // "button".
  bool axis =
      b.contains("axis") && (type == ControllerType::Mouse || type == ControllerType::Joystick);
  const char* field = type == ControllerType::Keyboard ? "key" : axis ? "axis" : "button";
  bool numbered = !axis && (type == ControllerType::Mouse || type == ControllerType::Custom);
  // -1 is the common mark for "not found": wrong type, missing field, unknown name and mouse
  // button out of range all end in the single check below.
  int index = -1;
  std::string shown;
  if (numbered) {
    index = r.Int(b, field, -1, path);
    shown = b.contains(field) ? b[field].dump() : "(missing)";
    if (type == ControllerType::Mouse && index >= InputSystem::kMouseButtonCount) index = -1;
  } else {
    shown = r.String(b, field, "", path);
    if (type == ControllerType::Keyboard) {
      Key k = KeyFromName(shown);
      index = k == Key::None ? -1 : static_cast<int>(k);
    } else if (type == ControllerType::Mouse) {
      index = shown == "WheelX"   ? static_cast<int>(MouseAxis::WheelX)
              : shown == "WheelY" ? static_cast<int>(MouseAxis::WheelY)
                                  : -1;
    } else {
      index = axis ? static_cast<int>(GamepadAxisFromName(shown))
                   : static_cast<int>(GamepadButtonFromName(shown));
    }
  }
  if (index < 0) {
    r.Error(path + "/" + field,
            "unknown " + std::string(ControllerTypeName(type)) + " " + field + " " + shown);
    return false;
  }
  out.elementType = axis ? ElementType::Axis : ElementType::Button;
  out.elementIndex = index;
  return true;
}

}  // namespace

// Only the reference is stored, so the InputSystem must outlive this object. There are no actions
// and no players until a Load succeeds.
InputMapping::InputMapping(InputSystem& system) : system_(system) {}
InputMapping::~InputMapping() = default;

InputMapping* InputMapping::Current() {
  if (!Runtime::HasCurrent()) return nullptr;
  InputSystem* s = Runtime::Current().GetSubsystem<InputSystem>();
  return s ? &s->mapping() : nullptr;
}

bool InputMapping::LoadResource(const std::string& name) {
  std::optional<std::string> text = Resources::LoadText(name);
  if (!text) {
    Log::Error("InputMapping: cannot read the input map " + name);
    return false;
  }
  // With exceptions off, a syntax error yields a discarded value instead of a throw, so it must be
  // tested before the document is used.
  Json doc = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    Log::Error("InputMapping: " + name + " is not valid JSON");
    return false;
  }
  return Load(doc, name);
}

// Everything up to the error check works on locals, and a rejected entry does not stop the parse.
// One bad action can therefore also cause "unknown action" errors in the bindings that use it. The
// order of the sections matters: maps look up categories and actions, which must be read before
// them.
bool InputMapping::Load(const Json& doc, const std::string& file) {
  Reader r{file, {}};
  if (!doc.is_object()) {
    Log::Error("InputMapping: " + file + ": expected an object at the top");
    return false;
  }

  // Categories: names for ids, so maps can name either.
  std::vector<std::pair<int, std::string>> categories = {{0, "Default"}};
  // A given list replaces the built-in category entirely. If it does not name "Default", a map
  // without a "category" is then reported as having an unknown one.
  if (doc.contains("categories")) categories.clear();
  r.EachObject(doc, "categories", "", [&](const Json& c, const std::string& path, size_t i) {
    categories.emplace_back(r.Int(c, "id", static_cast<int>(i), path),
                            r.String(c, "name", "", path));
  });

  std::vector<InputAction> actions;
  std::unordered_map<int, int> indexOfId;
  r.EachObject(doc, "actions", "", [&](const Json& a, const std::string& path, size_t) {
    InputAction act;
    act.id = r.Int(a, "id", -1, path);
    act.name = r.String(a, "name", "", path);
    std::string type = r.String(a, "type", "Button", path);
    act.descriptiveName = r.String(a, "descriptiveName", act.name, path);
    if (type == "Axis")
      act.type = InputActionType::Axis;
    else if (type != "Button")
      r.Error(path + "/type", "expected \"Button\" or \"Axis\"");
    if (act.id < 0 || act.name.empty()) {
      r.Error(path, "an action needs an id >= 0 and a name");
      return;
    }
    // Names and ids must both be unique, because queries and bindings may use either to find an
    // action.
    bool duplicate = false;
    for (const auto& other : actions)
      if (other.id == act.id || other.name == act.name) duplicate = true;
    if (duplicate) {
      r.Error(path, "duplicate action id or name \"" + act.name + "\"");
      return;
    }
    // Stored before the push_back, so the current size is the position the action is about to
    // take. With two actions already accepted, id 9999 maps to position 2.
    indexOfId[act.id] = static_cast<int>(actions.size());
    actions.push_back(std::move(act));
  });

  std::vector<PlayerDoc> playerDocs;
  r.EachObject(doc, "players", "", [&](const Json& p, const std::string& path, size_t i) {
    int id = r.Int(p, "id", static_cast<int>(i), path);
    // Ids must equal positions because GetPlayer uses the id as an index into players_. With ids
    // 0, 2, 3 the second entry is refused, and so is the third, since the next id expected is
    // still 1.
    if (id != static_cast<int>(playerDocs.size())) {
      r.Error(path + "/id", "player ids must run 0, 1, 2, ... in order");
      return;
    }
    playerDocs.push_back({id, r.String(p, "name", "Player" + std::to_string(id), path),
                          r.Bool(p, "keyboard", id == 0, path), r.Bool(p, "mouse", id == 0, path)});
  });
  // A missing or empty player list still gives one player, who reads keyboard and mouse.
  if (playerDocs.empty()) playerDocs.push_back({0, "Player0", true, true});

  std::vector<CustomDoc> customDocs;
  r.EachObject(doc, "customControllers", "", [&](const Json& c, const std::string& path, size_t i) {
    customDocs.push_back({r.Int(c, "id", static_cast<int>(i), path),
                          r.String(c, "name", "Custom" + std::to_string(i), path),
                          r.Int(c, "buttons", 0, path)});
  });

  std::vector<MapDoc> mapDocs;
  r.EachObject(doc, "maps", "", [&](const Json& m, const std::string& path, size_t) {
    MapDoc md;
    std::string controller = r.String(m, "controller", "", path);
    if (!ControllerTypeFromName(controller, md.map.controllerType)) {
      r.Error(path + "/controller",
              "expected Keyboard, Mouse, Joystick or Custom, got \"" + controller + "\"");
      return;
    }
    md.map.categoryName = r.String(m, "category", "Default", path);
    bool knownCategory = false;
    for (const auto& [id, name] : categories)
      if (name == md.map.categoryName) {
        md.map.categoryId = id;
        knownCategory = true;
      }
    if (!knownCategory)
      r.Error(path + "/category", "unknown category \"" + md.map.categoryName + "\"");
    md.map.layoutId = r.Int(m, "layout", 0, path);
    md.map.enabled = r.Bool(m, "enabled", true, path);
    md.map.controllerId = r.Int(m, "customController", 0, path);
    if (const Json* ps = r.Array(m, "players", path))
      for (const Json& p : *ps) {
        if (p.is_number_integer())
          md.players.push_back(p.get<int>());
        else
          r.Error(path + "/players", "expected player ids");
      }
    r.EachObject(m, "bindings", path, [&](const Json& b, const std::string& bpath, size_t) {
      ActionElementMap aem;
      if (!ReadElement(r, b, md.map.controllerType, aem, bpath)) return;
      std::string range = r.String(b, "range", "Full", bpath);
      if (range == "Positive")
        aem.axisRange = AxisRange::Positive;
      else if (range == "Negative")
        aem.axisRange = AxisRange::Negative;
      else if (range != "Full")
        r.Error(bpath + "/range", "expected Full, Positive or Negative");
      aem.invert = r.Bool(b, "invert", false, bpath);
      std::string contribution = r.String(b, "contribution", "Positive", bpath);
      if (contribution == "Negative")
        aem.contribution = AxisContribution::Negative;
      else if (contribution != "Positive")
        r.Error(bpath + "/contribution", "expected Positive or Negative");
      // "customButton" is looked at first, so a binding that has both targets presses the button
      // and its "action" is ignored. Custom maps are refused here because Update gathers the
      // presses of custom buttons before it resolves them; a custom button driving another would
      // depend on a state not yet settled.
      if (b.contains("customButton")) {
        if (md.map.controllerType == ControllerType::Custom) {
          r.Error(bpath, "a custom map cannot drive custom buttons");
          return;
        }
        aem.customButton = r.Int(b, "customButton", -1, bpath);
        aem.customControllerId = r.Int(b, "customController", 0, bpath);
        if (aem.customButton < 0) {
          r.Error(bpath + "/customButton", "expected a button number >= 0");
          return;
        }
      } else if (b.contains("action")) {
        const Json& a = b["action"];
        // A text matches names only and a number ids only. Duplicates were refused above, so at
        // most one action fits and the loop needs no early exit.
        const InputAction* found = nullptr;
        for (const auto& act : actions)
          if ((a.is_string() && act.name == a.get<std::string>()) ||
              (a.is_number_integer() && act.id == a.get<int>()))
            found = &act;
        if (!found) {
          r.Error(bpath + "/action", "unknown action " + a.dump());
          return;
        }
        aem.actionId = found->id;
      } else {
        r.Error(bpath, "a binding needs an \"action\" or a \"customButton\"");
        return;
      }
      md.map.bindings.push_back(aem);
    });
    mapDocs.push_back(std::move(md));
  });

  // This is the last point of failure. Nothing below may return false, or callers would be left
  // with a half-replaced mapping after being told that nothing changed.
  if (!r.errors.empty()) {
    for (const auto& e : r.errors) Log::Error("InputMapping: " + e);
    Log::Error("InputMapping: " + file + " not loaded (" + std::to_string(r.errors.size()) +
               " problems)");
    return false;
  }

  // Commit. Objects with the same id are reused so pointers held by game code stay valid.
  actions_ = std::move(actions);
  indexOfId_ = std::move(indexOfId);
  // A name unknown to the old map may exist in the new one, or the reverse, so each gets its one
  // warning again.
  warned_.clear();
  std::vector<std::unique_ptr<InputPlayer>> oldPlayers = std::move(players_);
  players_.clear();
  for (const PlayerDoc& pd : playerDocs) {
    std::unique_ptr<InputPlayer> p;
    if (pd.id < static_cast<int>(oldPlayers.size()) && oldPlayers[static_cast<size_t>(pd.id)])
      p = std::move(oldPlayers[static_cast<size_t>(pd.id)]);
    else
      p = std::make_unique<InputPlayer>(*this, pd.id, pd.name);
    // A reused player gives up its old maps, states and joysticks. The states must be resized to
    // the new action list because they are matched to actions by position.
    p->maps().clear();
    p->hasKeyboard = pd.keyboard;
    p->hasMouse = pd.mouse;
    p->ResetStates(actions_.size());
    // Iterates over a copy, because RemoveJoystick erases from the very list that joystickIds()
    // shows.
    for (int jid : std::vector<int>(p->joystickIds())) p->RemoveJoystick(jid);
    players_.push_back(std::move(p));
  }
  // Players that were not reused are the non-null ones left. Update walks players_ only, so the
  // states of a retired player stop changing.
  for (auto& p : oldPlayers)
    if (p) retired_.push_back(std::move(p));
  for (const MapDoc& md : mapDocs)
    for (auto& p : players_)
      if (md.players.empty() ||
          std::find(md.players.begin(), md.players.end(), p->id()) != md.players.end())
        p->AddMap(md.map);

  std::vector<std::unique_ptr<CustomController>> oldCustom = std::move(custom_);
  custom_.clear();
  for (const CustomDoc& cd : customDocs) {
    // Slots whose controller has been moved out are null, so the pointer is tested before its id
    // is read.
    auto same = std::find_if(oldCustom.begin(), oldCustom.end(),
                             [&](const auto& c) { return c && c->id() == cd.id; });
    if (same != oldCustom.end())
      custom_.push_back(std::move(*same));
    else
      custom_.push_back(std::make_unique<CustomController>(cd.id, cd.name, cd.buttons));
  }
  for (auto& c : oldCustom)
    if (c) retiredCustom_.push_back(std::move(c));

  // The joysticks were taken from the reused players above, so they are dealt out anew here, and
  // controllerConnected is raised for each one assigned, on a reload too. This comes last because
  // the handlers run inside this call and must find players, maps and custom controllers in place.
  for (const Joystick* j : system_.joysticks()) OnJoystickConnected(j->id());
  return true;
}

// The pointer refers into actions_, which a successful Load replaces, so it must not be kept
// across one.
const InputAction* InputMapping::FindAction(std::string_view name) const {
  for (const auto& a : actions_)
    if (a.name == name) return &a;
  return nullptr;
}

const InputAction* InputMapping::FindAction(int id) const {
  auto it = indexOfId_.find(id);
  return it == indexOfId_.end() ? nullptr : &actions_[static_cast<size_t>(it->second)];
}

// Positions are what the players' state lists are indexed by, and they hold only until the next
// successful Load. The set of warned names keeps a query made every frame from filling the log.
int InputMapping::ActionIndex(std::string_view name) const {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].name == name) return static_cast<int>(i);
  if (warned_.find(name) == warned_.end()) {
    warned_.insert(std::string(name));
    Log::Warning("InputMapping: no action named \"" + std::string(name) + "\"");
  }
  return -1;
}

int InputMapping::ActionIndexOfId(int id) const {
  auto it = indexOfId_.find(id);
  if (it != indexOfId_.end()) return it->second;
  // Ids share the warned_ set with names; the "#" keeps id 12 apart from an action named "12".
  std::string key = "#" + std::to_string(id);
  if (warned_.find(key) == warned_.end()) {
    warned_.insert(key);
    Log::Warning("InputMapping: no action with id " + std::to_string(id));
  }
  return -1;
}

InputPlayer* InputMapping::GetPlayer(int id) const {
  return (id >= 0 && id < playerCount()) ? players_[static_cast<size_t>(id)].get() : nullptr;
}

// Unlike player ids, these need not run in order, so the list is searched instead of indexed.
CustomController* InputMapping::GetCustomController(int id) const {
  for (const auto& c : custom_)
    if (c->id() == id) return c.get();
  return nullptr;
}

// The result tells only whether the controller exists; the index is handed to SetButton as it is.
bool InputMapping::SetCustomButton(int index, bool pressed, int controllerId) {
  CustomController* c = GetCustomController(controllerId);
  if (!c) {
    Log::Warning("InputMapping: no custom controller " + std::to_string(controllerId) +
                 "; button " + std::to_string(index) + " ignored");
    return false;
  }
  c->SetButton(index, pressed);
  return true;
}

int InputMapping::joystickCount() const { return static_cast<int>(system_.joysticks().size()); }
std::vector<const Joystick*> InputMapping::joysticks() const { return system_.joysticks(); }

// Before the first Load there is nobody to assign to, and nothing is lost: Load goes through the
// connected joysticks itself. A joystick that already has a player returns early and raises no
// second event.
void InputMapping::OnJoystickConnected(int joystickId) {
  if (players_.empty()) return;
  for (const auto& p : players_)
    if (std::find(p->joystickIds().begin(), p->joystickIds().end(), joystickId) !=
        p->joystickIds().end())
      return;
  // The player with the fewest controllers gets it; player 0 first on a tie.
  InputPlayer* best = players_.front().get();
  // The strict comparison keeps the earlier player on a tie. With counts 1, 0, 0 player 1 gets the
  // joystick; with 1, 1, 1 it is player 0.
  for (const auto& p : players_)
    if (p->joystickIds().size() < best->joystickIds().size()) best = p.get();
  best->AddJoystick(joystickId);
  controllerConnected.Invoke(joystickId);
}

// All players are asked, since the caller does not say who had it, and RemoveJoystick does nothing
// for an id that is not held.
void InputMapping::OnJoystickDisconnected(int joystickId) {
  for (const auto& p : players_) p->RemoveJoystick(joystickId);
  controllerDisconnected.Invoke(joystickId);
}

// Gives one binding's signed push, from -1 to 1 for buttons and the wheel. A source that is
// missing or that the player may not read leaves it at 0. The joystickId matters only for Joystick
// maps; the others are called with -1.
float InputMapping::ElementValue(const InputPlayer& p, const ControllerMap& map,
                                 const ActionElementMap& b, int joystickId) const {
  float v = 0.0f;
  switch (map.controllerType) {
    case ControllerType::Keyboard:
      if (p.hasKeyboard && b.elementType == ElementType::Button)
        v = system_.GetKey(static_cast<Key>(b.elementIndex)) ? 1.0f : 0.0f;
      break;
    case ControllerType::Mouse:
      if (!p.hasMouse) break;
      if (b.elementType == ElementType::Button)
        v = system_.GetMouseButton(b.elementIndex) ? 1.0f : 0.0f;
      else {
        Vector2 wheel = system_.mouseScrollDelta();
        // The wheel reports clicks, which can exceed one per frame, so 3 clicks count as 1.0. It
        // passes through no dead zone.
        v = std::clamp(b.elementIndex == static_cast<int>(MouseAxis::WheelX) ? wheel.x : wheel.y,
                       -1.0f, 1.0f);
      }
      break;
    case ControllerType::Joystick:
      if (const Joystick* j = system_.GetJoystick(joystickId)) {
        if (b.elementType == ElementType::Button)
          v = j->GetButton(static_cast<GamepadButton>(b.elementIndex)) ? 1.0f : 0.0f;
        else
          v = DeadZoned(j->GetAxis(static_cast<GamepadAxis>(b.elementIndex)));
      }
      break;
    case ControllerType::Custom:
      if (const CustomController* c = GetCustomController(map.controllerId))
        v = c->GetButton(b.elementIndex) ? 1.0f : 0.0f;
      break;
  }
  // The range is cut first, then the sign changes apply. A dead-zoned -0.5 with range Negative
  // becomes 0.5, and contribution Negative then turns it into -0.5. Invert and a Negative
  // contribution together cancel out.
  if (b.axisRange == AxisRange::Positive) v = std::max(v, 0.0f);
  if (b.axisRange == AxisRange::Negative) v = std::max(-v, 0.0f);
  if (b.invert) v = -v;
  if (b.contribution == AxisContribution::Negative) v = -v;
  return v;
}

template <class Fn>
void InputMapping::ForEachBinding(InputPlayer& p, Fn&& fn) const {
  for (const ControllerMap& map : p.maps()) {
    if (!map.enabled) continue;
    // A joystick map names no particular device, so its bindings are evaluated once for each
    // joystick the player holds, and not at all if there is none.
    if (map.controllerType == ControllerType::Joystick) {
      for (int jid : p.joystickIds())
        for (const ActionElementMap& b : map.bindings) fn(map, b, ElementValue(p, map, b, jid));
    } else {
      for (const ActionElementMap& b : map.bindings) fn(map, b, ElementValue(p, map, b, -1));
    }
  }
}

// Must run once per frame: each call moves the current state into the previous one, so a second
// call in the same frame would wipe out the button-down and button-up edges.
void InputMapping::Update() {
  // Custom buttons first: custom maps may turn them into actions below.
  for (auto& c : custom_) c->BeginFrame();
  for (auto& p : players_)
    ForEachBinding(*p, [&](const ControllerMap&, const ActionElementMap& b, float v) {
      // Only a push of at least 0.5 in the positive direction presses a custom button. All
      // players' bindings are gathered before Resolve, because the custom controllers are shared
      // and any player's custom map may read the result.
      if (b.customButton < 0 || v < BUTTON_THRESHOLD) return;
      if (CustomController* c = GetCustomController(b.customControllerId))
        c->SetBoundPressed(b.customButton);
    });
  for (auto& c : custom_) c->Resolve();

  std::vector<float> pos(actions_.size()), neg(actions_.size());
  for (auto& p : players_) {
    // The two buffers are shared by all players, so without the reset one player's input would
    // carry over to the next.
    std::fill(pos.begin(), pos.end(), 0.0f);
    std::fill(neg.begin(), neg.end(), 0.0f);
    ForEachBinding(*p, [&](const ControllerMap&, const ActionElementMap& b, float v) {
      if (b.actionId < 0) return;
      auto it = indexOfId_.find(b.actionId);
      if (it == indexOfId_.end()) return;
      size_t i = static_cast<size_t>(it->second);
      // The strongest push each way wins, so a key and a stick on the same action do not add up.
      if (v > 0)
        pos[i] = std::max(pos[i], v);
      else
        neg[i] = std::max(neg[i], -v);
    });
    auto& states = p->actionStates();
    states.resize(actions_.size());
    for (size_t i = 0; i < states.size(); ++i) {
      auto& s = states[i];
      // The old values must be saved before the new ones are written, since down and up queries
      // compare the two.
      s.previousValue = s.value;
      s.previousPressed = s.pressed;
      s.previousNegative = s.negative;
      // Opposite pushes cancel. A key at 1.0 against a stick at -0.6 gives 0.4, which is below 0.5
      // and so neither pressed nor negative, while two opposite keys give 0.
      s.value = std::clamp(pos[i] - neg[i], -1.0f, 1.0f);
      s.pressed = s.value >= BUTTON_THRESHOLD;
      s.negative = s.value <= -BUTTON_THRESHOLD;
    }
  }
}

}  // namespace platform
