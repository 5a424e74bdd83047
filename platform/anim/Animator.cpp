/*
 * Runs a controller's state machine for one object, with the graph shared and read-only, and the
 * parameter values, behaviours and playback time owned here. Advance drives it all: it enters a
 * pending or default state, moves time, samples the clip, fires events and then tries one
 * transition. Play and Reset only record what the next step should enter. Behaviours and event
 * receivers run in the middle of a step and may reset the animator, swap its controller or destroy
 * it, so the code holds what it uses and checks generation_ or the controller after calling out.
 */
#include "platform/anim/Animator.h"

#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

namespace {
// parameters() returns a reference, so the empty result needs an object that outlives the call.
const std::vector<AnimatorControllerParameter> kNoParameters;

// A behaviour that throws is logged; the animator goes on.
template <class Call>
void GuardedBehaviour(const std::string& where, Call call) {
    Guarded([&where] { return "state behaviour on " + where; }, call);
}

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

void Animator::Awake() {
    GetWorld().Get<AnimationSystem>().Add(*this);
}

void Animator::OnEnable() {
    // Resetting here and not in OnDisable leaves the old values readable while disabled.
    // Parameters set and Play calls made during that time are dropped by this reset. The first
    // enable does not reset, so values set before it survive.
    if (lostState_)
        Reset();
    lostState_ = false;
}

void Animator::OnDisable() {
    lostState_ = !keepAnimatorStateOnDisable;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    // Built as a new set, not by clearing the old one, because this may be called from a behaviour
    // in the old set, which NotifyState or EnterState keeps alive until its loop ends.
    auto behaviours = std::make_shared<Behaviours>();
    if (controller_) {
        const AnimatorController& graph = controller_->graph();
        // byState runs parallel to the graph's states and keeps an empty list for a state without
        // behaviours, so a state index can be used on it directly.
        behaviours->byState.resize(graph.states().size());
        for (size_t i = 0; i < graph.states().size(); ++i) {
            for (const BehaviourFactory& factory : graph.states()[i].behaviours) {
                if (auto behaviour = factory())
                    behaviours->byState[i].push_back(std::move(behaviour));
            }
        }
        for (const auto& machine : graph.machineBehaviours()) {
            if (auto behaviour = machine.factory())
                behaviours->byMachine.emplace_back(machine.machine, std::move(behaviour));
        }
    }
    behaviours_ = std::move(behaviours);
    Reset();
}

void Animator::Rebind() {
    Reset();
}

void Animator::Reset() {
    // Tells a callback loop further up the stack that its state is gone, so it stops.
    ++generation_;
    values_.clear();
    pendingPlay_.reset();
    // With entered_ false, the next step enters the default state without sending OnStateExit for
    // the state dropped here. The object keeps its last sampled pose until then.
    entered_ = false;
    time_ = 0;
    eventsFrom_ = -1;
    current_ = -1;
    if (!controller_)
        return;
    const AnimatorController& graph = controller_->graph();
    for (const AnimatorControllerParameter& parameter : graph.parameters()) {
        Value value;
        value.f = parameter.defaultFloat;
        value.i = parameter.defaultInt;
        // A trigger starts unset whatever its default says.
        value.b = parameter.type != AnimatorControllerParameterType::Trigger && parameter.defaultBool;
        // One value per parameter in graph order, so an index from FindParameter fits both lists.
        values_.push_back(value);
    }
    current_ = graph.defaultState();
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    return controller_ ? controller_->graph().parameters() : kNoParameters;
}

// The lookup for setters, which warns with the name of the calling action. The pointer goes into
// values_, so it is good only until the next Reset.
Animator::Value* Animator::Parameter(int id, AnimatorControllerParameterType type, std::string_view action) {
    const int index = controller_ ? controller_->graph().FindParameter(id) : -1;
    if (index < 0 || static_cast<size_t>(index) >= values_.size()) {
        Log::Warning("Animator on " + name() + ": " + std::string(action) + ": no parameter with hash " +
                     std::to_string(id));
        return nullptr;
    }
    const AnimatorControllerParameter& parameter = parameters()[index];
    if (parameter.type != type) {
        Log::Warning("Animator on " + name() + ": " + std::string(action) + ": parameter " + parameter.name +
                     " is a " + TypeName(parameter.type));
        return nullptr;
    }
    return &values_[index];
}

// The lookup for getters, which fails silently so that they can return zero.
const Animator::Value* Animator::Parameter(int id, AnimatorControllerParameterType type) const {
    const int index = controller_ ? controller_->graph().FindParameter(id) : -1;
    if (index < 0 || static_cast<size_t>(index) >= values_.size() || parameters()[index].type != type)
        return nullptr;
    return &values_[index];
}

void Animator::SetBool(int id, bool value) {
    if (Value* v = Parameter(id, AnimatorControllerParameterType::Bool, "SetBool"))
        v->b = value;
}
bool Animator::GetBool(int id) const {
    const Value* v = Parameter(id, AnimatorControllerParameterType::Bool);
    return v && v->b;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Parameter(id, AnimatorControllerParameterType::Int, "SetInteger"))
        v->i = value;
}
int Animator::GetInteger(int id) const {
    const Value* v = Parameter(id, AnimatorControllerParameterType::Int);
    return v ? v->i : 0;
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = Parameter(id, AnimatorControllerParameterType::Float, "SetFloat"))
        v->f = value;
}
float Animator::GetFloat(int id) const {
    const Value* v = Parameter(id, AnimatorControllerParameterType::Float);
    return v ? v->f : 0;
}
void Animator::SetTrigger(int id) {
    // A trigger shares the bool field; TakeTransition clears it when a transition that names it is
    // taken.
    if (Value* v = Parameter(id, AnimatorControllerParameterType::Trigger, "SetTrigger"))
        v->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Parameter(id, AnimatorControllerParameterType::Trigger, "ResetTrigger"))
        v->b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* v = Parameter(StringToHash(name), AnimatorControllerParameterType::Trigger);
    return v && v->b;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int index = controller_ ? controller_->graph().FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator on " + name() + ": Play: no state named " + std::string(stateName));
        return;
    }
    // The name was looked up first so that the warning could show it; from here the hash version
    // does the work.
    Play(controller_->graph().states()[index].nameHash, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    const int index = controller_ ? controller_->graph().FindState(stateNameHash) : -1;
    // Any negative layer is accepted as layer 0.
    if (index < 0 || layer > 0) {
        Log::Warning("Animator on " + name() + ": Play: no state with hash " + std::to_string(stateNameHash) +
                     " on layer " + std::to_string(layer));
        return;
    }
    // Only recorded, so a call from a behaviour or event receiver does not switch states in the
    // middle of a step. A second call before the next step replaces the first.
    pendingPlay_.emplace(index, normalizedTime);
}

bool Animator::HasState(int layer, int stateNameHash) const {
    // Unlike Play, this does not take -1 for layer 0.
    return layer == 0 && controller_ && controller_->graph().FindState(stateNameHash) >= 0;
}

AnimationClipPtr Animator::ClipOf(int index) const {
    if (!controller_ || index < 0)
        return nullptr;
    return controller_->ResolveClip(controller_->graph().states()[index].motion);
}

float Animator::Length(int index) const {
    AnimationClipPtr clip = ClipOf(index);
    return clip ? clip->length : 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Gives an info with an empty name and zero times when there is no state to describe.
    if (layer != 0 || !controller_ || current_ < 0)
        return info;
    const AnimatorState& state = controller_->graph().states()[current_];
    AnimationClipPtr clip = ClipOf(current_);
    info.name = state.name;
    info.shortNameHash = state.nameHash;
    info.fullPathHash = StringToHash("Base Layer." + state.name);
    info.length = clip ? clip->length : 0;
    // At 3 seconds into a 2-second clip this is 1.5. A state without length counts as finished
    // once entered, so exit times up to 1 do not block its transitions.
    info.normalizedTime = info.length > 0 ? time_ / info.length : (entered_ ? 1.0f : 0.0f);
    info.speed = state.speed;
    info.loop = clip && clip->loop;
    return info;
}

// Calls the state's own behaviours first, then those of its machine, and checks after each one
// whether the animator still exists and is in the same generation. On false the caller must return
// without touching members, since the object may be destroyed.
template <class Call>
bool Animator::NotifyState(int index, Call call) {
    // Hold the behaviours: a callback may assign another controller.
    std::shared_ptr<Behaviours> hold = behaviours_;
    const uint64_t generation = generation_;
    Ref<Animator> self(this);
    // This reference points into the controller's graph, which Advance keeps alive even if a
    // callback assigns another controller.
    const std::string& machine = controller_->graph().states()[index].machine;
    for (auto& behaviour : hold->byState[index]) {
        GuardedBehaviour(name(), [&] { call(*behaviour); });
        if (!self || generation_ != generation)
            return false;
    }
    for (auto& [owner, behaviour] : hold->byMachine) {
        if (owner != machine)
            continue;
        GuardedBehaviour(name(), [&] { call(*behaviour); });
        if (!self || generation_ != generation)
            return false;
    }
    return true;
}

// Leaves the current state, switches, poses the object, then announces the new state. Every
// callback can end the entry early, so the members are all set before the first enter callback
// runs.
void Animator::EnterState(int index, float normalizedTime) {
    const AnimatorController& graph = controller_->graph();
    // Stays without a value on the first entry after a reset, so machine enter callbacks then run
    // even if the machine's name is empty.
    std::optional<std::string> previousMachine;
    if (entered_ && current_ >= 0) {
        previousMachine = graph.states()[current_].machine;
        // Taken before current_ changes, so that behaviours see the state being left and the time
        // it reached.
        const AnimatorStateInfo leaving = GetCurrentAnimatorStateInfo();
        if (!NotifyState(current_, [&](StateMachineBehaviour& b) { b.OnStateExit(*this, leaving, 0); }))
            return;
    }
    // Marks this entry. A callback below that causes a reset or another entry changes the number,
    // and this one stops.
    ++generation_;
    const uint64_t generation = generation_;
    Ref<Animator> self(this);
    current_ = index;
    entered_ = true;
    const float length = Length(index);
    // kKeepTime is not finite and so becomes 0 here. A normalized time of 0.25 in a 4-second clip
    // starts at 1 second.
    time_ = std::isfinite(normalizedTime) ? normalizedTime * length : 0;
    // Starting at 1 second skips events up to and including 1; starting at 0 uses -1 so that
    // events at 0 fire.
    eventsFrom_ = time_ > 0 ? time_ : -1;
    // Sampled before the enter callbacks, so they find the new pose in place, and a state entered
    // by a transition at the end of a step already shows in that frame.
    if (AnimationClipPtr clip = ClipOf(index))
        clip->SampleAnimation(gameObject(), time_);

    const std::string& machine = graph.states()[index].machine;
    // Moving between two states of the same machine does not enter the machine again.
    if (!previousMachine || *previousMachine != machine) {
        std::shared_ptr<Behaviours> hold = behaviours_;
        for (auto& [owner, behaviour] : hold->byMachine) {
            if (owner != machine)
                continue;
            GuardedBehaviour(name(), [&] { behaviour->OnStateMachineEnter(*this, StringToHash(machine)); });
            if (!self || generation_ != generation)
                return;
        }
    }
    const AnimatorStateInfo entering = GetCurrentAnimatorStateInfo();
    NotifyState(index, [&](StateMachineBehaviour& b) { b.OnStateEnter(*this, entering, 0); });
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
    const AnimatorController& graph = controller_->graph();
    const int index = graph.FindParameter(StringToHash(condition.parameter));
    // A condition on an unknown parameter fails, which blocks its transition. So does a mode that
    // does not suit the parameter's type, such as Equals on a float.
    if (index < 0)
        return false;
    const Value& value = values_[index];
    switch (graph.parameters()[index].type) {
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger:
            if (condition.mode == AnimatorConditionMode::If)
                return value.b;
            if (condition.mode == AnimatorConditionMode::IfNot)
                return !value.b;
            return false;
        case AnimatorControllerParameterType::Float:
            if (condition.mode == AnimatorConditionMode::Greater)
                return value.f > condition.threshold;
            if (condition.mode == AnimatorConditionMode::Less)
                return value.f < condition.threshold;
            return false;
        case AnimatorControllerParameterType::Int:
            switch (condition.mode) {
                case AnimatorConditionMode::Greater:
                    // Thresholds are floats, so the int is converted, which is exact up to
                    // 16,777,216. Greater and Less are strict: 3 against a threshold of 3
                    // satisfies neither.
                    return static_cast<float>(value.i) > condition.threshold;
                case AnimatorConditionMode::Less:
                    return static_cast<float>(value.i) < condition.threshold;
                case AnimatorConditionMode::Equals:
                    return static_cast<float>(value.i) == condition.threshold;
                case AnimatorConditionMode::NotEqual:
                    return static_cast<float>(value.i) != condition.threshold;
                default:
                    return false;
            }
    }
    return false;
}

// Picks the first transition in graph order that passes every test, consumes its triggers and
// enters its target.
bool Animator::TakeTransition() {
    const AnimatorController& graph = controller_->graph();
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    const AnimatorStateTransition* chosen = nullptr;
    int target = -1;
    // Transitions from any state are checked first, then those of the current state.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorStateTransition& transition : graph.transitions()) {
            // The first pass wants an empty `from`, the second a named one.
            if ((pass == 0) != transition.from.empty())
                continue;
            if (pass == 1 && graph.FindState(transition.from) != current_)
                continue;
            const int to = graph.FindState(transition.to);
            if (to < 0)
                continue;
            // Without this, a bool that stays true would restart the state on every step.
            if (pass == 0 && to == current_ && !transition.canTransitionToSelf)
                continue;
            // Normalized time is not wrapped, so an exit time of 0.75 on a 2-second clip passes
            // from 1.5 seconds on and stays passed in later loops.
            if (transition.hasExitTime && info.normalizedTime < transition.exitTime)
                continue;
            // A transition without conditions holds at once, leaving only its exit time to delay
            // it.
            bool holds = true;
            for (const AnimatorCondition& condition : transition.conditions)
                holds = holds && ConditionHolds(condition);
            if (!holds)
                continue;
            chosen = &transition;
            target = to;
            break;
        }
    }
    if (!chosen)
        return false;
    // Only the chosen transition's triggers are cleared; others stay set for a later step. This
    // comes before EnterState so that a trigger set again by a callback is kept.
    for (const AnimatorCondition& condition : chosen->conditions) {
        const int index = graph.FindParameter(StringToHash(condition.parameter));
        if (index >= 0 && graph.parameters()[index].type == AnimatorControllerParameterType::Trigger) {
            values_[index].b = false;
        }
    }
    // The new state starts at 0; time by which the old one ran past its exit is not carried over.
    EnterState(target, 0);
    return true;
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || current_ < 0)
        return;
    // Keep the controller alive through the step: a behaviour may assign another one.
    std::shared_ptr<const RuntimeAnimatorController> hold = controller_;
    Ref<Animator> self(this);
    // A reset under the same controller does not count as an interruption here; the check of
    // entered_ before the transition deals with it.
    auto interrupted = [&] { return !self || controller_ != hold; };

    if (pendingPlay_) {
        // Copied and cleared first, so that a Play made by a callback during EnterState waits for
        // the next step and is not wiped. A pending Play also takes the place of entering the
        // default state.
        auto [index, normalizedTime] = *pendingPlay_;
        pendingPlay_.reset();
        // A finite time restarts even the current state, with its exit and enter callbacks.
        if (entered_ && index == current_ && !std::isfinite(normalizedTime)) {
            // Already playing it: it goes on.
        } else {
            EnterState(index, normalizedTime);
        }
    } else if (!entered_) {
        EnterState(current_, 0);
    }
    if (interrupted() || current_ < 0)
        return;

    const AnimatorState& state = controller_->graph().states()[current_];
    // A delta of 0.02 with speed 2 and state speed 0.5 gives a step of 0.02. At zero or below,
    // time stands still, but transitions are still tried.
    const float step = deltaTime * speed * state.speed;
    if (step > 0) {
        time_ += step;
        if (AnimationClipPtr clip = ClipOf(current_)) {
            clip->SampleAnimation(gameObject(), time_);
            const float from = eventsFrom_;
            // Stored before the events fire, because a receiver may reset the animator or destroy
            // it, and a later write would overwrite the reset value or touch a dead object.
            eventsFrom_ = time_;
            clip->FireEvents(gameObject(), from, time_);
            if (interrupted())
                return;
        }
    }
    // A callback reset the animator during this step, so transitions wait until the default state
    // has been entered.
    if (!entered_)
        return;
    TakeTransition();
}

}  // namespace Engine
