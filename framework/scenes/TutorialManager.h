#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/ListenerList.h"
#include "platform/core/Singleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Selectable;
}
}  // namespace Engine

// The tutorial's singleton as every layer sees it: the back key is ignored while the tutorial shows
// a step or its overlay, and the screens and the battle ask it to show a part's messages, register
// the control of a step, resume a paused step, complete a part and hear when a step or a part ends.
// The guided tutorial (ui/tutorial) fills the hooks in; this class holds the instance, the part, the
// active feature and the listeners, and the defaults below, which show nothing. The newest instance
// takes `Instance` and destroys the object of the one before.
class TutorialManager
    : public Engine::SingletonComponent<TutorialManager, Engine::SingletonPolicy::KeepNewest> {
public:
    // The save key of the intro and the value of `activeFeature` while it runs.
    static constexpr std::string_view FeatureIntro = "intro";
    // The intro's parts.
    static constexpr int IntroPartWelcome = 1;
    static constexpr int IntroPartWelcomeCombat = 2;
    static constexpr int IntroPartBasicCombat = 3;
    static constexpr int IntroPartIdleLoot = 4;
    static constexpr int IntroPartLevelUp = 5;
    static constexpr int IntroPartSkill = 6;
    // Step ids: part x 1000 + step number.
    static constexpr int IntroGreeting = 1005;
    static constexpr int IntroCombat = 3001;
    static constexpr int IntroSelectChar1st = 3002;
    static constexpr int IntroSelectChar2nd = 3003;
    static constexpr int IntroCombatStart = 3004;
    static constexpr int IntroCombatEnd = 3005;
    static constexpr int IntroIdleButton = 4001;
    static constexpr int IntroIdleCollect = 4002;
    static constexpr int IntroFormation = 5001;
    static constexpr int IntroMainCharAvatar = 5002;
    static constexpr int IntroLevelUp = 5003;
    static constexpr int IntroLevelUpBack = 5004;
    static constexpr int IntroLevelHome = 5005;
    static constexpr int IntroSkillBattle = 6001;
    static constexpr int IntroSkillBattleStart = 6002;
    static constexpr int IntroSkillButton = 6003;

    // True while the tutorial's own object is active: from the showing of a step until the overlay
    // is hidden (a paused step counts as hidden).
    bool IsActive() const;
    int CurrentPart() const { return tutorialPart; }

    // Brings `tutorialPart` up to date with the player's progress; the loading screen calls it once on
    // each of its runs, before it decides whether a new player sees the intro. May throw when the
    // save or the configuration cannot start the tutorial; the loading screen shows that as its own
    // failure. Default: the part stays as it is.
    virtual void CheckCurrentPart() {}

    // The part of the "intro" tutorial the player is in (1 is the welcome part, which plays the intro
    // cinematic and the main-character creation); the battle reads it.
    int tutorialPart = 0;
    // "intro" while the intro runs, the name of a running feature tutorial, or empty.
    std::string activeFeature;

    // Raised with the id of each tutorial step when the step ends (1005 is the greeting of part 1).
    // A listener may unsubscribe from inside the call.
    Engine::ListenerList<std::function<void(int stepId)>> OnCompletePartId;
    // Raised with the part that has just ended.
    Engine::ListenerList<std::function<void(int part)>> OnCompletePart;

    // When the tutorial is at `part` and not already showing a part started this way, starts showing
    // its messages (highlighting `control`'s selectable at the first step that waits for a press, when
    // one is given) and returns true; otherwise false. Default: nothing is shown, false.
    virtual bool QuickCheckTutorial(int part, Engine::GameObject* control);
    // When the tutorial is at `part`: ends it and moves on to the next part; otherwise nothing.
    virtual void ForceCompletePart(int part);
    // Registers (or replaces) the control of step `partId` while that step's part is not behind the
    // tutorial. Default: nothing.
    virtual void SetHighlightObject(int /*partId*/, Engine::UI::Selectable* /*control*/) {}
    // Shows step `partId` when it is the step after the current one; returns whether it did.
    // Default: false.
    virtual bool ResumeTutorial(int /*partId*/) { return false; }
    // Records that the intro goes on from `nextPart`, locally and on the server; never lowers the
    // saved part. Default: nothing.
    virtual void SaveCompletedPart(int /*nextPart*/) {}
    // The intro is over: no feature is active any more.
    void SetIntroTutorialDone() { activeFeature.clear(); }
};
