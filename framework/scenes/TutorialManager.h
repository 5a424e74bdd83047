#pragma once

#include "platform/core/Singleton.h"

// The tutorial's singleton as the screen stack sees it: the back key is ignored while the tutorial
// shows a step or its overlay. The guided tutorial itself fills this class in; until then it only
// holds the instance and the showing state. The newest instance takes `Instance` and destroys the
// object of the one before.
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
};
