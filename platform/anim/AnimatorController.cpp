/*
 * Builds the graph of an animation state machine and looks up its parts by name or hash. States,
 * parameters and transitions are appended to vectors, so an index stays valid, while a reference
 * returned by AddState or AddTransition lasts only until the next addition of the same kind.
 * Transitions keep state names as text, so they may be added before the states they name. Lookups
 * scan in order of addition and the first match wins.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

int AnimatorStringToHash(std::string_view name) {
    // FNV-1a, 32 bits, read as a signed int.
    uint32_t hash = 2166136261u;
    // Reading the characters as unsigned matters: a negative char would sign-extend and flip the
    // upper bits of the hash for non-ASCII names.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

std::vector<AnimationClipPtr> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClipPtr> clips;
    for (const AnimatorState& state : graph().states()) {
        AnimationClipPtr clip = ResolveClip(state.motion);
        // Clips are compared by pointer, so two different clips with the same name both stay.
        // States without a motion add nothing.
        if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end())
            clips.push_back(std::move(clip));
    }
    return clips;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type,
                                                     float defaultValue) {
    AnimatorControllerParameter parameter;
    // The hash is taken before the name is moved away.
    parameter.nameHash = AnimatorStringToHash(name);
    parameter.name = std::move(name);
    parameter.type = type;
    parameter.defaultFloat = defaultValue;
    // The int default truncates, while the bool is true for anything but zero: 0.5 gives 0 and
    // true.
    parameter.defaultInt = static_cast<int>(defaultValue);
    parameter.defaultBool = defaultValue != 0;
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, AnimationClipPtr motion, std::string machine) {
    AnimatorState state;
    state.nameHash = AnimatorStringToHash(name);
    state.name = std::move(name);
    state.motion = std::move(motion);
    state.machine = std::move(machine);
    states_.push_back(std::move(state));
    if (defaultState_ < 0)
        defaultState_ = 0;
    return states_.back();
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    // An unknown name leaves the earlier default in place.
    if (index < 0) {
        Log::Warning("AnimatorController " + name_ + ": no state named " + std::string(name));
    } else {
        defaultState_ = index;
    }
    return *this;
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorStateTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transitions_.push_back(std::move(transition));
    return transitions_.back();
}

AnimatorController& AnimatorController::AddBehaviourFactory(std::string_view state,
                                                            BehaviourFactory factory) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Warning("AnimatorController " + name_ + ": no state named " + std::string(state));
    } else {
        states_[index].behaviours.push_back(std::move(factory));
    }
    return *this;
}

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        // The path form is the layer name plus the state's own name; the sub-machine is not part
        // of it.
        if (states_[i].nameHash == hash || AnimatorStringToHash("Base Layer." + states_[i].name) == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].nameHash == hash)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Engine
