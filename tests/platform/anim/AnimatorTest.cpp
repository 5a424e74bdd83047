/*
 * Runs an animator through a small state machine and checks its transitions, parameters, clip
 * events and resets. In the fixture's controller idle and run follow a bool, attack is entered
 * from idle by a trigger and left when its clip ends, and dead can be entered from the other
 * states. Behaviours on the states write to a shared log, and one on a sub-machine counts its
 * entries, so tests see the order of changes as well as the current state. Parameters change at
 * once but states change in the animator's next step, so tests run a frame before checking the
 * state.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Writes "enter <state>" / "exit <state>" into a shared log.
struct Probe : StateMachineBehaviour {
    // Inside the initialiser the name in parentheses is the parameter, which hides the member, so
    // this moves the argument into the field.
    explicit Probe(std::shared_ptr<std::vector<std::string>> log) : log(std::move(log)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int) override {
        log->push_back("enter " + state.name);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int) override {
        log->push_back("exit " + state.name);
    }
    std::shared_ptr<std::vector<std::string>> log;
};

// Picks a variant when the animator enters its sub-machine, as a random-variant behaviour would.
struct PickVariant : StateMachineBehaviour {
    explicit PickVariant(std::shared_ptr<int> counter) : counter(std::move(counter)) {}
    // Counts before it writes, so the first entry sets Variant to 1 and the default 0 means the
    // sub-machine was never entered.
    void OnStateMachineEnter(Animator& animator, int) override { animator.SetInteger("Variant", ++*counter); }
    std::shared_ptr<int> counter;
};

// Frames of a quarter second.
class AnimatorTest : public Testing::WorldTest {
protected:
    AnimatorTest() {
        clock().SetStep(0.25);
        auto c = std::make_shared<AnimatorController>("Hero");
        c->AddParameter("IsRun", Type::Bool)
            .AddParameter("TriggerAttack", Type::Trigger)
            .AddParameter("TriggerDie", Type::Trigger)
            .AddParameter("Variant", Type::Int)
            .AddParameter("Blend", Type::Float, 0.5f);
        // No default state is named, and idle, added first, is the one the animator starts in.
        for (const char* state : {"idle", "run", "attack", "dead"}) {
            const bool loops = std::string(state) == "idle" || std::string(state) == "run";
            // dead lasts 2 s and the others 1 s, so a frame adds 0.125 to the normalized time of
            // dead and 0.25 to the rest. Placing run inside Move makes entering run also enter
            // that sub-machine.
            c->AddState(state, MakeClip(state, std::string(state) == "dead" ? 2.0f : 1.0f, loops),
                        std::string(state) == "run" ? "Move" : "");
            c->AddBehaviour<Probe>(state, entries);
        }
        c->AddMachineBehaviour<PickVariant>("Move", picks);
        c->AddTransition("idle", "run").AddCondition(Mode::If, "IsRun");
        c->AddTransition("run", "idle").AddCondition(Mode::IfNot, "IsRun");
        // Attack is reached from idle alone, so a trigger set while running finds no transition to
        // consume it and stays set.
        c->AddTransition("idle", "attack").AddCondition(Mode::If, "TriggerAttack");
        // Exit time is a fraction of the clip, not seconds: 1 means its end, whatever length an
        // override gives the clip.
        c->AddTransition("attack", "idle").ExitTime(1);
        // Without the self flag cleared, a second TriggerDie would enter dead again and use up the
        // trigger.
        c->AddAnyStateTransition("dead").AddCondition(Mode::If, "TriggerDie").canTransitionToSelf = false;
        controller = c;
        animator = &GameObject::Create("hero").AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }

    std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }

    // Created here because members are initialised before the constructor body runs, and that body
    // hands the log and the counter to the behaviours, which write through them unchecked.
    std::shared_ptr<std::vector<std::string>> entries = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<int> picks = std::make_shared<int>(0);
    std::shared_ptr<const AnimatorController> controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersDriveTransitionsAndStaySetUntilConsumed) {
    EXPECT_EQ(State(), "idle");  // the default state, entered in the first step
    EXPECT_TRUE(entries->empty());
    RunFrames(1);
    EXPECT_EQ(*entries, (std::vector<std::string>{"enter idle"}));

    animator->SetTrigger("TriggerAttack");
    RunFrames(1);
    EXPECT_EQ(State(), "attack");
    EXPECT_FALSE(animator->IsTriggerSet("TriggerAttack"));
    // The frame that took the transition left attack at time 0, so three more frames make 0.75 and
    // the fourth reaches the exit time.
    RunFrames(3);
    EXPECT_EQ(State(), "attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
    RunFrames(1);  // the clip's end: back by exit time
    EXPECT_EQ(State(), "idle");

    animator->SetBool("IsRun", true);
    RunFrames(1);
    EXPECT_EQ(State(), "run");
    EXPECT_EQ(animator->GetInteger("Variant"), 1);  // the sub-machine's behaviour ran on entry
    animator->SetTrigger("TriggerAttack");          // nothing consumes it while running
    RunFrames(3);
    EXPECT_EQ(State(), "run");
    EXPECT_TRUE(animator->IsTriggerSet("TriggerAttack"));

    // A parameter can be addressed by name or by the hash of its name; dead is entered straight
    // from run through the any-state transition.
    animator->SetTrigger(Animator::StringToHash("TriggerDie"));
    RunFrames(1);
    EXPECT_EQ(State(), "dead");
    animator->SetTrigger("TriggerDie");
    RunFrames(1);
    EXPECT_EQ(State(), "dead");
    EXPECT_TRUE(animator->IsTriggerSet("TriggerDie"));  // no transition to itself takes it
    animator->ResetTrigger("TriggerAttack");
    EXPECT_FALSE(animator->IsTriggerSet("TriggerAttack"));
    // The log ends at "enter dead": the second TriggerDie added neither an exit nor another entry.
    EXPECT_EQ(*entries,
              (std::vector<std::string>{"enter idle", "exit idle", "enter attack", "exit attack",
                                        "enter idle", "exit idle", "enter run", "exit run", "enter dead"}));
}

TEST_F(AnimatorTest, PlayTakesEffectInTheNextStepAtTheGivenTime) {
    RunFrames(2);
    // The time is a fraction of the state's clip, so 0.5 of the 2 s clip means 1 s.
    animator->Play("dead", 0, 0.5f);
    EXPECT_EQ(State(), "idle");
    RunFrames(1);  // entered at 1 s of 2, then advanced a quarter
    EXPECT_EQ(State(), "dead");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.625f);
    animator->Play("dead");  // the current state: it goes on
    RunFrames(1);
    // One more quarter second of 2 s adds 0.125 to 0.625. A restart would have given 0.125.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
    // A state can also be named by its layer and state name together, both in the hash and in
    // IsName.
    animator->Play(Animator::StringToHash("Base Layer.idle"), 0, 0);
    RunFrames(1);
    EXPECT_EQ(State(), "idle");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Base Layer.idle"));
    // An unknown state is logged and the current one goes on.
    animator->Play("missing");
    RunFrames(1);
    EXPECT_EQ(State(), "idle");
    EXPECT_TRUE(log().Contains("no state named missing"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    animator->SetFloat("IsRun", 2);
    animator->SetBool("Nope", true);
    animator->SetTrigger(0);
    EXPECT_FALSE(animator->GetBool("IsRun"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    // One warning for each setter call above: a float for a bool, a name not declared, and a hash
    // that no parameter has. The two getters add none.
    EXPECT_EQ(log().Count(LogLevel::Warning), 3u);
}

TEST_F(AnimatorTest, DisablingLosesStateAndParametersUnlessKept) {
    animator->SetBool("IsRun", true);
    animator->SetFloat("Blend", 0.9f);
    RunFrames(1);
    EXPECT_EQ(State(), "run");
    // Switching the object off drops the running state and puts the parameters back to their
    // declared defaults, so Blend returns to 0.5 and not to 0.
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    EXPECT_FALSE(animator->GetBool("IsRun"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.5f);
    // The state machine starts again from its default state, which is entered in this step.
    RunFrames(1);
    EXPECT_EQ(State(), "idle");

    animator->keepAnimatorStateOnDisable = true;
    animator->SetBool("IsRun", true);
    RunFrames(1);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetBool("IsRun"));
    // No frame has run since the component was enabled again, so run was kept, not entered anew.
    EXPECT_EQ(State(), "run");
}

TEST_F(AnimatorTest, RebindResetsParametersSoCallersCopyThemAcross) {
    animator->SetBool("IsRun", true);
    animator->SetInteger("Variant", 7);
    animator->SetTrigger("TriggerDie");
    // Pairs of name hash and value, with bools stored as 1 or 0. Floats and triggers are left out,
    // so entry 0 is IsRun and entry 1 is Variant, in the order the fixture declared them.
    std::vector<std::pair<int, float>> kept;
    for (const auto& p : animator->parameters()) {
        if (p.type == Type::Bool)
            kept.emplace_back(p.nameHash, animator->GetBool(p.nameHash) ? 1.0f : 0.0f);
        if (p.type == Type::Int)
            kept.emplace_back(p.nameHash, static_cast<float>(animator->GetInteger(p.nameHash)));
    }
    // Puts the values back to their defaults but keeps the parameters themselves, so the saved
    // hashes still fit and the count stays 5.
    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("IsRun"));
    EXPECT_EQ(animator->GetInteger("Variant"), 0);
    animator->SetBool(kept[0].first, kept[0].second != 0);
    animator->SetInteger(kept[1].first, static_cast<int>(kept[1].second));
    EXPECT_TRUE(animator->GetBool("IsRun"));
    EXPECT_EQ(animator->GetInteger("Variant"), 7);
    // The trigger was not copied across, so the one set before Rebind is gone.
    EXPECT_FALSE(animator->IsTriggerSet("TriggerDie"));
    EXPECT_EQ(animator->parameterCount(), 5);
}

TEST_F(AnimatorTest, OverrideControllerReplacesClipsByName) {
    auto sword = std::make_shared<AnimatorOverrideController>(controller, "Sword");
    // Overrides are keyed by the name of the clip they replace. The new dead clip keeps the old
    // name, so only its length, 3 s against 2 s, shows that it was swapped.
    sword->SetOverride("attack", MakeClip("attack_sword", 0.5f)).SetOverride("dead", MakeClip("dead", 3));
    animator->SetRuntimeAnimatorController(sword);
    std::vector<std::string> names;
    float deadLength = 0;
    for (const AnimationClipPtr& clip : animator->runtimeAnimatorController()->animationClips()) {
        names.push_back(clip->name);
        if (clip->name == "dead")
            deadLength = clip->length;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"idle", "run", "attack_sword", "dead"}));
    EXPECT_FLOAT_EQ(deadLength, 3);
    animator->SetTrigger("TriggerAttack");
    RunFrames(1);  // default state entered and left in the same step
    EXPECT_EQ(State(), "attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.5f);
    // The replacement lasts 0.5 s, so two frames reach its end, and the base controller's
    // exit-time transition still leads back to idle.
    RunFrames(2);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, SpeedUpdateModeAndClipEvents) {
    struct Receiver : Component, AnimationEventReceiver {
        void OnAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
        std::vector<std::string> heard;
    };
    auto c = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>("swing", 1.0f);
    clip->AddEvent(0.5f, "Hit").AddEvent(1.0f, "End");
    c->AddState("swing", clip);
    auto& receiver = animator->gameObject().AddComponent<Receiver>();
    animator->SetRuntimeAnimatorController(c);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->speed = 2;
    // Scaled time now stands still, so progress can come only from unscaled time. At speed 2 a
    // 0.25 s frame moves the clip 0.5 s, which reaches Hit in the first frame and End in the
    // second.
    world().time().timeScale = 0;
    RunFrames(1);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"Hit"}));
    RunFrames(1);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"Hit", "End"}));
    // The clip does not loop and rests at its end.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1);
}

TEST_F(AnimatorTest, AThrowingBehaviourIsLoggedAndTheStateChangeStands) {
    struct Throws : StateMachineBehaviour {
        void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
            throw std::runtime_error("bad");
        }
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddState("a");
    c->AddState("b");
    c->AddBehaviour<Throws>("b");
    // With neither a condition nor an exit time this transition is free at once, so a is entered
    // and left for b within the first frame.
    c->AddTransition("a", "b");
    animator->SetRuntimeAnimatorController(c);
    RunFrames(1);
    // The exception comes out of the entry call for b, yet b remains the current state and the log
    // line names the object.
    EXPECT_EQ(State(), "b");
    EXPECT_TRUE(log().Contains("state behaviour on hero failed: bad"));
}

}  // namespace
}  // namespace Engine
