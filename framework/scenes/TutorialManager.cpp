/*
 * Supplies the base tutorial's defaults, which show nothing but still advance the part and keep
 * the intro's name from being replaced.
 */
#include "framework/scenes/TutorialManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

bool TutorialManager::IsActive() const {
    return gameObject().activeSelf();
}

bool TutorialManager::QuickCheckTutorial(int /*part*/, Engine::GameObject* /*control*/) {
    return false;
}

void TutorialManager::ForceCompletePart(int part) {
    // With tutorialPart 3, a call for 3 gives 4; repeating it changes nothing.
    if (tutorialPart == part)
        tutorialPart = part + 1;
}

void TutorialManager::ActivateFeatureTutorial(const std::string& feature) {
    if (activeFeature == FeatureIntro && feature != FeatureIntro) {
        Engine::Log::Warning("Tutorial: the intro runs; the feature \"" + feature + "\" waits");
        return;
    }
    activeFeature = feature;
}
