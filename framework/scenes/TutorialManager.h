#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/ListenerList.h"
#include "platform/core/Singleton.h"

namespace Engine {
class GameObject;
}

// The tutorial's singleton as the screen stack and the screens see it: the back key is ignored
// while the tutorial shows a step or its overlay, and the screens ask it to show a part's messages,
// complete a part, and hear when a step ends. The guided tutorial itself fills this class in; until
// then it holds the instance, the part and the showing state, and the defaults below. The newest
// instance takes `Instance` and destroys the object of the one before.
class TutorialManager
    : public Engine::SingletonComponent<TutorialManager, Engine::SingletonPolicy::KeepNewest> {
public:
    // True while the tutorial's own object is active.
    bool IsActive() const;

    // Brings `tutorialPart` up to date with the player's progress; the loading screen calls it before
    // it decides whether a new player sees the intro. The guided tutorial fills it in; until then the
    // part stays as it is.
    void CheckCurrentPart() {}

    // The part of the "intro" tutorial the player is in (1 is the welcome part, which plays the intro
    // cinematic and the main-character creation); the battle reads it.
    int tutorialPart = 0;

    // Raised with the id of each tutorial step when the step ends (1005 is the greeting of part 1).
    // A listener may unsubscribe from inside the call.
    Engine::ListenerList<std::function<void(int stepId)>> OnCompletePartId;

    // When the tutorial is at `part` and not already showing it, starts showing its messages
    // (highlighting `control`, which may be null) and returns true; otherwise false. Until the guided
    // tutorial exists nothing is ever shown, so the answer is false.
    virtual bool QuickCheckTutorial(int part, Engine::GameObject* control);
    // When the tutorial is at `part`: ends it and moves on to the next part; otherwise nothing.
    virtual void ForceCompletePart(int part);

    // --- What the main menus call; until the guided tutorial fills them in they do nothing -------
    // The feature whose stage tutorial runs ("" for none).
    std::string activeFeature;
    // Raised with the number of each completed part. A listener may unsubscribe from inside the call.
    Engine::ListenerList<std::function<void(int part)>> OnCompletePart;
    // Registers the control step `partId` highlights. Default: nothing.
    virtual void SetHighlightObject(int /*partId*/, Engine::GameObject* /*control*/) {}
    // Shows the tutorial again at the step after `partId - 1`; false when it was not waiting there.
    virtual bool ResumeTutorial(int /*partId*/) { return false; }
    // The feature whose stage tutorial the area-stage `stage` triggers; false (and `feature` left)
    // when none.
    virtual bool GetActiveFeatureByUnlockedStage(int /*stage*/, std::string& /*feature*/) { return false; }
    virtual bool IsFeatureTutorialActive(std::string_view /*feature*/) const { return false; }
    // Shows step `partIndex` of the feature's stage tutorial over `highlight`. Default: nothing is
    // shown and neither action runs.
    virtual void ShowStageTutorial(const std::string& /*feature*/, int /*partIndex*/,
                                   Engine::GameObject* /*highlight*/,
                                   std::function<void()> /*onFeatureHighlightClicked*/,
                                   std::function<void()> /*onShowSuccess*/) {}
    // Stores that the feature's tutorial reached `part`. Default: nothing.
    virtual void SaveCompletedFeaturePart(const std::string& /*feature*/, int /*part*/) {}
};
