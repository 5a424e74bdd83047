#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/StateMachineBehaviour.h"

namespace Engine {

class AnimatorController;

// The name hash animators use for parameter and state names (Animator::StringToHash).
int AnimatorStringToHash(std::string_view name);

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // bool true, or trigger set (the transition consumes the trigger)
    IfNot,     // bool false
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int different from the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A move from one state (or from any state) to another. Transitions are instant: the next state
// starts at once, there is no cross-fade.
struct AnimatorStateTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the current state from which the transition may fire
    bool canTransitionToSelf = true;  // for transitions from any state

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter,
                                          float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    AnimationClipPtr motion;  // may be none: the state then has length 0
    float speed = 1;
    std::string machine;  // the sub-machine it belongs to; empty for the top level
    std::vector<BehaviourFactory> behaviours;
};

// What an Animator plays: a controller, or an override of one. Shared, immutable once in use.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;
    virtual const std::string& name() const = 0;
    // The controller whose states and parameters are played.
    virtual const AnimatorController& graph() const = 0;
    // The clip actually played for a clip of the graph (an override may replace it).
    virtual AnimationClipPtr ResolveClip(const AnimationClipPtr& original) const = 0;
    // The clips of the states, in state order, each once, with replacements applied.
    std::vector<AnimationClipPtr> animationClips() const;
};

// An animation state machine asset: parameters, states with their clips, and transitions on
// conditions. Built in code by the content that authors it, then handed to animators.
class AnimatorController final : public RuntimeAnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type,
                                     float defaultValue = 0);
    // The first state added is the default one unless SetDefaultState says otherwise.
    AnimatorState& AddState(std::string name, AnimationClipPtr motion = nullptr, std::string machine = {});
    AnimatorController& SetDefaultState(std::string_view name);
    AnimatorStateTransition& AddTransition(std::string from, std::string to);
    AnimatorStateTransition& AddAnyStateTransition(std::string to) {
        return AddTransition({}, std::move(to));
    }

    template <class T, class... Args>
    AnimatorController& AddBehaviour(std::string_view state, Args... args) {
        return AddBehaviourFactory(state, [args...] { return std::make_unique<T>(args...); });
    }
    AnimatorController& AddBehaviourFactory(std::string_view state, BehaviourFactory factory);
    // A behaviour of a sub-machine (the empty name is the top level): it hears the enter and exit of
    // every state in `machine`, and the machine's own entry.
    template <class T, class... Args>
    AnimatorController& AddMachineBehaviour(std::string machine, Args... args) {
        return AddMachineBehaviourFactory(std::move(machine),
                                          [args...] { return std::make_unique<T>(args...); });
    }
    AnimatorController& AddMachineBehaviourFactory(std::string machine, BehaviourFactory factory) {
        machineBehaviours_.push_back({std::move(machine), std::move(factory)});
        return *this;
    }

    const std::string& name() const override { return name_; }
    const AnimatorController& graph() const override { return *this; }
    AnimationClipPtr ResolveClip(const AnimationClipPtr& original) const override { return original; }

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorStateTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    // Index of the state named (or hashed, short name or "Base Layer." path) so; -1 when none.
    int FindState(int hash) const;
    int FindState(std::string_view name) const;
    int FindParameter(int hash) const;

    struct MachineBehaviour {
        std::string machine;
        BehaviourFactory factory;
    };
    const std::vector<MachineBehaviour>& machineBehaviours() const { return machineBehaviours_; }

private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorStateTransition> transitions_;
    std::vector<MachineBehaviour> machineBehaviours_;
    int defaultState_ = -1;
};

}  // namespace Engine
