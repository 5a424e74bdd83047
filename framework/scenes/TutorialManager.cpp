#include "framework/scenes/TutorialManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

bool TutorialManager::IsActive() const {
    return gameObject().activeSelf();
}

bool TutorialManager::QuickCheckTutorial(int /*part*/, Engine::GameObject* /*control*/) {
    return false;
}

void TutorialManager::ForceCompletePart(int part) {
    if (tutorialPart == part)
        tutorialPart = part + 1;
}
