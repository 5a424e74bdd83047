#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace Engine {

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;      // of "Base Layer." + name
    float normalizedTime = 0;  // 1 at the end of the first play of the clip; keeps counting past it
    float length = 0;          // seconds of the state's clip (0 without one)
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view stateName) const {
        return stateName == name || stateName == "Base Layer." + name;
    }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an animator controller's state machine on its object: parameters, triggers, states with clip
// lengths, transitions on conditions, state behaviours. One layer; transitions are instant.
//
// Timing: the animator advances in the animation step of the frame loop (FrameStep::Animation). In
// each step it first applies a pending Play (or enters the default state after a start or reset),
// then advances the current state by the frame's delta (scaled, or unscaled with UnscaledTime) times
// `speed` and the state's speed, samples its clip and delivers the clip's events, and last takes at
// most one transition whose conditions hold (a trigger it uses is consumed). Behaviours hear the exit
// and enter of states from inside that step. A trigger nobody consumes stays set.
//
// Disabling the animator or its object loses its state: on enable it starts again from the default
// state with every parameter at its default, unless `keepAnimatorStateOnDisable`.
class Animator final : public Component {
public:
    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }
    // Play's default: keep the time when the state is the current one, else start it from 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Resets the animator: parameters to the new controller's defaults, its default state next step.
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);

    // Parameters by name or by name hash. An unknown name, or one of another type, logs a warning and
    // changes nothing; reading it gives the type's zero.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    // Whether a trigger is set and not consumed yet.
    bool IsTriggerSet(std::string_view name) const;
    // The parameters of the controller (empty without one).
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    // Switches to the state in the next animation step, at `normalizedTime` (see kKeepTime). Only
    // layer 0 exists (-1 means it too). An unknown state logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, int stateNameHash) const;
    // The current state (before the first step: the default state at time 0).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int /*layer*/) const { return false; }
    // Back to the default state (entered in the next step) with every parameter at its default.
    void Rebind();

    // One animation step of `deltaTime` seconds, before `speed`; the frame loop calls it.
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Behaviours {
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> byState;
        std::vector<std::pair<std::string, std::unique_ptr<StateMachineBehaviour>>> byMachine;
    };

    void Reset();
    Value* Parameter(int id, AnimatorControllerParameterType type, std::string_view action);
    const Value* Parameter(int id, AnimatorControllerParameterType type) const;
    void EnterState(int index, float normalizedTime);
    // Runs `call` on the behaviours of the state (and of its machine); false when the animator was
    // reset or lost its controller meanwhile.
    template <class Call>
    bool NotifyState(int index, Call call);
    bool TakeTransition();
    bool ConditionHolds(const AnimatorCondition& condition) const;
    AnimationClipPtr ClipOf(int index) const;
    float Length(int index) const;

    std::shared_ptr<const RuntimeAnimatorController> controller_;
    std::shared_ptr<Behaviours> behaviours_;
    std::vector<Value> values_;
    int current_ = -1;
    bool entered_ = false;
    float time_ = 0;
    float eventsFrom_ = -1;
    std::optional<std::pair<int, float>> pendingPlay_;
    uint64_t generation_ = 0;
    bool lostState_ = false;
};

}  // namespace Engine
