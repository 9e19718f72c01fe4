#pragma once
// The state machine an Animator runs: parameters, states with their clips and behaviours, and
// transitions. Immutable once parsed; animators share it and keep their own parameter values,
// current state and behaviour instances. The content format is described at the top of
// Animator.h.
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
  };
  struct Condition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    int from = ANY_STATE;  // state index, or ANY_STATE
    int to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.0f;  // read for completeness; the switch is always immediate
    float offset = 0.0f;    // normalised time the target state starts at
    bool canTransitionToSelf = false;  // any-state transitions only
  };
  struct BehaviourSpec {
    std::string type;
    nlohmann::json settings;  // the whole entry, handed to StateMachineBehaviour::Configure
  };
  struct State {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> clip;  // may be null: the state lasts 1 s
    float speed = 1.0f;
    bool loop = false;
    std::vector<BehaviourSpec> behaviours;
    std::vector<int> transitions;  // indices into transitions(), in file order
  };

  static constexpr int ANY_STATE = -1;

  /// Parses a controller document; nullptr (with error lines naming `file`) when it has no
  /// usable state. Single bad entries are reported and left out.
  [[nodiscard]] static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& doc,
                                                                       const std::string& name,
                                                                       const std::string& file);
  /// Loads "assets/anim/<name>.json" from content.
  [[nodiscard]] static std::shared_ptr<const AnimatorController> Load(const std::string& name);

  const std::string& name() const { return name_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  /// Any-state transitions, checked before the current state's own, in file order.
  const std::vector<int>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }

  /// -1 when there is none by that name.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int FindStateByHash(int hash) const;

 private:
  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<int> anyState_;
  int defaultState_ = 0;
  std::map<std::string, int, std::less<>> parameterIndex_;
  std::map<std::string, int, std::less<>> stateIndex_;
};

}  // namespace platform
